#pragma once
#include "store/ChangeRecord.h"

#include <QDialog>
#include <QList>

class DateEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The change record ("변경 기록"), for the master only: the rows of a period, an operator and a kind,
// checked ("검증"), printed and exported. It only reads: nothing here changes or removes a row.
class TFrmChangeLog : public QDialog {
    Q_OBJECT
public:
    static inline const QString MasterOnly = QStringLiteral("변경 기록은 제한없는 사용자만 볼 수 있습니다.");
    static inline const QString ChainIntact = QStringLiteral("변경 기록 %1건이 모두 맞습니다.");
    static inline const QString ChainBroken = QStringLiteral(
        "%1번 기록이 앞의 기록과 맞지 않습니다.\r그 기록이나 그 앞의 기록이 바뀌었거나 지워졌습니다.");

    // Opens the screen for an operator without restriction; tells a restricted one why not.
    static void Run(QWidget* owner);

    explicit TFrmChangeLog(QWidget* parent = nullptr);

    DateEdit* edtFrom = nullptr;
    DateEdit* edtTo = nullptr;
    QComboBox* cbOperator = nullptr;
    QComboBox* cbKind = nullptr;
    QPushButton* btnSearch = nullptr;
    QTableWidget* grdLog = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnVerify = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnClose = nullptr;

    const QList<ChangeRecord::Entry>& shownRows() const { return m_rows; }

private:
    ChangeRecord::Filter filter() const;
    void btnSearchClick();
    void btnVerifyClick();
    void btnPrintClick();
    void btnExportClick();

    QList<ChangeRecord::Entry> m_rows;
    ChangeRecord::Filter m_shownFilter;
};
