#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "기존 자료 가져오기": an older installation's data folder is checked ("미리 보기", nothing is written)
// and brought in ("가져오기"), with the report of what was read and what was left out.
class TFrmShopImport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmShopImport(QWidget* parent = nullptr);

    void btnBrowseClick();
    void btnPreviewClick();
    void btnImportClick();

    QLineEdit* edtFolder;
    QPushButton* btnBrowse;
    QPlainTextEdit* memReport;
    QLabel* lblProgress;
    QProgressBar* ProgressBar1;
    QPushButton* btnPreview;
    QPushButton* btnImport;
    QPushButton* btnClose;

private:
    // The folder typed or chosen; empty (after telling the user) when there is none.
    QString folder();
    void setBusy(bool busy);
};
