#pragma once
// Working at the analysis browser as a person does: dates typed, a data set chosen with the keyboard,
// menu items clicked on a right-clicked cell.
#include "analysis/screens/FrmAnalyze.h"
#include "forms/DateEdit.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "support/Shots.h"
#include "support/Typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QtTest>

namespace AnalysisBrowser {

// A picture of the window for a person to look at, when NUVIK_SHOTS names a folder.
inline void shoot(QWidget& window, const QString& name) {
    Shots::take(window, name);
}

inline QStringList shownColumn(const QString& field) {
    QStringList values;
    TQuery* q = TDm::instance()->QrAnalyze;
    for (q->First(); !q->Eof(); q->Next())
        values << q->FieldByName(field).AsString();
    return values;
}

// Replaces a date box's text as a person does: into the box, select all, the digits.
inline void typeDate(DateEdit* box, const QString& digits) {
    QVERIFY(Typing::showActiveWindowOf(box));
    Typing::clickInto(box);
    Typing::press(Qt::Key_Home);
    Typing::keys(digits);
}

// Chooses a data set with the keyboard in the closed choice, as a person stepping through it does: the
// click that gives the choice the focus opens its list, Escape closes it again.
inline void choose(TFrmAnalyze& w, int index) {
    QVERIFY(Typing::click(w.ComboBox1, Qt::LeftButton, Qt::NoModifier, QPoint(3, w.ComboBox1->height() / 2)));
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
    QVERIFY(Typing::showActiveWindowOf(&w));
    QVERIFY(Typing::focused() == w.ComboBox1);
    while (w.ComboBox1->currentIndex() < index)
        Typing::press(Qt::Key_Down);
    while (w.ComboBox1->currentIndex() > index)
        Typing::press(Qt::Key_Up);
}

inline QPoint cellCentre(QTableView* grid, int row, const QString& field) {
    const int column = qobject_cast<DataSetModel*>(grid->model())->columnOf(field);
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Right-clicks the spot of the view and clicks the item of the menu it opens (through a submenu when one
// is named).
inline void menuAt(QAbstractItemView* view, QMenu* menu, QPoint at, QAction* item, QMenu* submenu = nullptr) {
    QWidget* viewport = view->viewport();
    QVERIFY(Typing::click(viewport, Qt::LeftButton, Qt::NoModifier, at));
    QVERIFY(Typing::click(viewport, Qt::RightButton, Qt::NoModifier, at));
    // The window system follows a right click with a context menu event; the offscreen one does not.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    QTRY_VERIFY(menu->isVisible());
    if (submenu) {
        QVERIFY(Typing::click(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(submenu->menuAction()).center()));
        QTRY_VERIFY(submenu->isVisible());
        QVERIFY(
            Typing::click(submenu, Qt::LeftButton, Qt::NoModifier, submenu->actionGeometry(item).center()));
    } else {
        QVERIFY(Typing::click(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center()));
    }
    Typing::settle();
}

// Right-clicks the cell and clicks the menu item.
inline void menuOnCell(TFrmAnalyze& w, int row, const QString& field, QAction* item,
                       QMenu* submenu = nullptr) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    menuAt(w.Grid_analyze, w.PopupMenu1, cellCentre(w.Grid_analyze, row, field), item, submenu);
}

// Right-clicks the grid below its rows (it may have none) and clicks the menu item.
inline void menuBelowRows(TFrmAnalyze& w, QAction* item) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    const QRect free = w.Grid_analyze->viewport()->rect();
    const int rows = w.Grid_analyze->model()->rowCount();
    const int below =
        rows > 0 ? w.Grid_analyze->visualRect(w.Grid_analyze->model()->index(rows - 1, 0)).bottom() : 0;
    QVERIFY(below + 10 < free.bottom());
    menuAt(w.Grid_analyze, w.PopupMenu1, QPoint(free.center().x(), (below + free.bottom()) / 2), item);
}

// Removes a listed condition as a person does: its line clicked, then "조건 삭제" of its right-click menu.
inline void deleteCondition(TFrmAnalyze& w, int row) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    menuAt(w.ListBox1, w.PopupMenu2, w.ListBox1->visualItemRect(w.ListBox1->item(row)).center(),
           w.mnuDeleteIf);
}

// The whole sales of the shop in the browser.
inline void openSales(TFrmAnalyze& w) {
    QVERIFY(Typing::showActiveWindowOf(&w));
    typeDate(w.Edit1, QStringLiteral("20230101"));
    typeDate(w.Edit2, QStringLiteral("20241231"));
    choose(w, 7);
    QVERIFY2(w.lblCount->text() == QStringLiteral("자료수: 5"),
             qPrintable(w.Edit1->text() + " " + w.Edit2->text() + " " +
                        QString::number(w.ComboBox1->currentIndex())));
}

inline QMenu* sortMenu(TFrmAnalyze& w) {
    return w.mnuAsc->associatedObjects().isEmpty()
               ? nullptr
               : qobject_cast<QMenu*>(w.mnuAsc->associatedObjects().first());
}

} // namespace AnalysisBrowser
using namespace AnalysisBrowser;
