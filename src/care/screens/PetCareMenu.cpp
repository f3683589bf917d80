/*
 * Adds the health entries to the pet list's menu and opens their windows. The records entry works
 * on the row the data set stands on at the moment of the click, while the due list needs no pet.
 * The data set is held by pointer, so it must outlive the menu.
 */
#include "care/screens/PetCareMenu.h"

#include "care/screens/FrmCareDue.h"
#include "care/screens/FrmPetCare.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "store/DataSet.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void PetCareMenu::addTo(QMenu* menu, TDataSet* pets) {
    QAction* records = menu->addAction(QStringLiteral("건강 기록"));
    records->setObjectName(QStringLiteral("menuPetCare"));
    connectOpener(records, menu, [pets] { openRecords(pets); });
    QAction* due = menu->addAction(QStringLiteral("접종 예정"));
    due->setObjectName(QStringLiteral("menuCareDue"));
    connectOpener(due, menu, [] { openDueList(); });
    // Checked whenever the menu is about to show, since the list may have been opened, closed or
    // emptied since the last time.
    QObject::connect(menu, &QMenu::aboutToShow, records,
                     [records, pets] { records->setEnabled(pets->Active() && !pets->IsEmpty()); });
}

void PetCareMenu::openRecords(TDataSet* pets) {
    // Repeats the menu's test, because this method is public and can be called without the menu;
    // the fields below need a current row.
    if (!pets->Active() || pets->IsEmpty())
        return;
    TFrmPetCare window((*pets)[QStringLiteral("No")].AsInteger(),
                       (*pets)[QStringLiteral("PetName")].AsString(), QApplication::activeWindow());
    showModal(window);
}

void PetCareMenu::openDueList() {
    TFrmCareDue window(QApplication::activeWindow());
    showModal(window);
}
