#pragma once
class QMenu;
class TDataSet;

// The pet list's entries for the pets' health: "건강 기록" of the current pet and the due list "접종 예정".
class PetCareMenu {
public:
    static void addTo(QMenu* menu, TDataSet* pets);
    static void openRecords(TDataSet* pets);
    static void openDueList();
};
