#pragma once
#include <QObject>

#include <functional>

class QAbstractItemView;

// The keys of the shop's list screens: in the list, Insert adds, Enter edits, Delete deletes and Escape
// closes, as the buttons beside it do. An action left empty leaves its key to the list.
class ListKeys : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> insert;
        std::function<void()> edit;
        std::function<void()> remove;
        std::function<void()> close;
    };

    // Lives as long as the list.
    static ListKeys* install(QAbstractItemView* list, Actions actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListKeys(QAbstractItemView* list, Actions actions);
    Actions m_actions;
};
