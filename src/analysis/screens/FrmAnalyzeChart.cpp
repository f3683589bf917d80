/*
 * Turns the result of one analysis statement into a bar chart and sends that chart to the print
 * preview, a PNG picture or a PDF file. The constructor sorts the data set's fields into the
 * choice boxes, and each choice the user makes runs draw(), which has AnalyzeChartData sum the
 * statement's rows into m_bars and passes them to the chart widget. The three outputs do not query
 * again: they grab the chart view as it stands on the screen.
 */
#include "analysis/screens/FrmAnalyzeChart.h"

#include "analysis/AnalyzeSource.h"
#include "analysis/screens/TakingsChart.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"
#include "forms/ReportOutput.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"

#include <QBuffer>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using Grouping = AnalyzeChartData::Grouping;
// draw() casts the grouping indexes below this one straight to Grouping, so the order of the items
// in cbGrouping has to match the order of that enum.
constexpr int TopTen = 3; // the grouping choice after 일별, 주별, 월별

// The chart on one landscape A4 page, under its title.
class ChartPage : public ReportPages {
public:
    ChartPage(QString title, QPixmap picture) : m_title(std::move(title)), m_picture(std::move(picture)) {}
    QPageLayout pageLayout() const override {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    }
    int pageCount() const override { return 1; }
    QString documentTitle() const override { return m_title; }
    void paintPage(QPainter& painter, int) const override {
        // All positions are derived from the painter's viewport, so the layout keeps its
        // proportions at the resolution of a screen, a printer or a PDF. A page 1000 units wide
        // gets a margin of 50 and a title box 900 wide.
        const QRect page = painter.viewport();
        const int margin = page.width() / 20;
        QFont font = painter.font();
        font.setPointSize(14);
        font.setBold(true);
        painter.setFont(font);
        const QRect titleBox(margin, margin, page.width() - 2 * margin, page.height() / 12);
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        // The picture starts half a margin under the title and its area ends one and a half
        // margins above the bottom edge of the page.
        const QRect area(margin, titleBox.bottom() + margin / 2, titleBox.width(),
                         page.height() - titleBox.bottom() - 2 * margin);
        // Scales the picture up or down to the largest size that fits without distortion: 800 x
        // 400 in an area of 1000 x 600 becomes 1000 x 500.
        const QSize fitted = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(area.topLeft(), fitted), m_picture);
    }

private:
    QString m_title;
    QPixmap m_picture;
};

QComboBox* box(QWidget* owner) {
    return new QComboBox(owner);
}
} // namespace

// The set and the statement are copied into members, because draw() needs them again at every
// change of choice. The boxes are filled and preselected before the first draw() at the end, which
// reads all three.
TFrmAnalyzeChart::TFrmAnalyzeChart(const AnalyzeDataSet& set, const AnalyzeQuery::Statement& statement,
                                   QWidget* parent)
    : QDialog(parent), cbAmount(box(this)), cbGrouping(box(this)), cbName(box(this)), m_set(set),
      m_statement(statement), m_chart(new TakingsChart(set.name, this)) {
    setObjectName(QStringLiteral("FrmAnalyzeChart"));
    setWindowTitle(QStringLiteral("차트 - ") + set.name);
    resize(900, 600);

    // An empty period field means the set cannot be grouped by date. draw() works out the same
    // field again, so the two expressions must stay alike.
    const QString dateField = set.isDailySummary() ? QStringLiteral("Gdate") : set.periodField;
    const AnalyzeSource source(set);
    for (const AnalyzeSource::Field& f : source.fields()) {
        const FieldDef& field = f.def;
        const QString caption = set.captionOf(field.name);
        // A field without a caption has nothing to show in a box, and a field called "No" is left
        // out in any letter case.
        if (caption.isEmpty() || field.name.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            continue;
        // Float fields can be summed and text fields can name a bar. The date field is kept out of
        // the names, and fields of other types are offered in neither box.
        if (field.type == FieldType::Float)
            cbAmount->addItem(caption, field.name);
        else if (field.type == FieldType::Text && field.name != dateField)
            cbName->addItem(caption, field.name);
    }
    // The number of rows, for every data set: how many doses fall due each month, say.
    cbAmount->addItem(QStringLiteral("건수"), QString());
    // With a date the top ten choice stands at index 3, without one it is the sole item at index
    // 0. That is why draw() does not go by the index alone.
    if (!dateField.isEmpty())
        cbGrouping->addItems({QStringLiteral("일별"), QStringLiteral("주별"), QStringLiteral("월별")});
    cbGrouping->addItem(QStringLiteral("상위 10"));
    // The usual questions first: what was taken, for products by their name, customers by theirs.
    for (const char* preferred : {"OutPay", "SalesPay", "TotalPay", "Outpay"}) {
        // The first listed field that the set has wins, so OutPay goes before SalesPay when both
        // exist. With no match the box keeps its first item.
        const int at = cbAmount->findData(QString::fromLatin1(preferred));
        if (at >= 0) {
            cbAmount->setCurrentIndex(at);
            break;
        }
    }
    for (const char* preferred : {"SangpumName", "SangPumName", "SiSulName", "ClinicName", "Name"}) {
        const int at = cbName->findData(QString::fromLatin1(preferred));
        if (at >= 0) {
            cbName->setCurrentIndex(at);
            break;
        }
    }

    auto* choices = new QGridLayout;
    addField(choices, 0, 0, QStringLiteral("금액 항목"), cbAmount, QStringLiteral("cbAmount"));
    addField(choices, 0, 2, QStringLiteral("묶음"), cbGrouping, QStringLiteral("cbGrouping"));
    addField(choices, 0, 4, QStringLiteral("이름 항목"), cbName, QStringLiteral("cbName"));
    choices->setColumnStretch(6, 1);
    // The name box matters to the top ten alone, so it is disabled for the groupings by date.
    const auto redraw = [this] {
        cbName->setEnabled(cbGrouping->currentText() == QStringLiteral("상위 10"));
        draw();
    };
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so code
    // that changes a box must call draw() itself.
    for (QComboBox* c : {cbAmount, cbGrouping, cbName})
        connect(c, &QComboBox::activated, this, redraw);

    auto* buttons = new QHBoxLayout;
    QPushButton* btnPrint = dialogButton(QStringLiteral("인쇄"), QStringLiteral("btnPrint"), this);
    QPushButton* btnPng = dialogButton(QStringLiteral("그림 저장"), QStringLiteral("btnPng"), this);
    QPushButton* btnPdf = dialogButton(QStringLiteral("PDF 저장"), QStringLiteral("btnPdf"), this);
    QPushButton* btnClose = dialogButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    connect(btnPrint, &QPushButton::clicked, this, &TFrmAnalyzeChart::print);
    connect(btnPng, &QPushButton::clicked, this, &TFrmAnalyzeChart::savePicture);
    connect(btnPdf, &QPushButton::clicked, this, &TFrmAnalyzeChart::savePdf);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    for (QPushButton* b : {btnPrint, btnPng, btnPdf, btnClose})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);
    FormKeys::install(this);
    // No signal has been sent yet, so the first state of the name box and the first chart are made
    // by hand.
    cbName->setEnabled(cbGrouping->currentText() == QStringLiteral("상위 10"));
    draw();
}

// Names the page and the preview after the current choices; the name field appears in the title
// just for the top ten.
QString TFrmAnalyzeChart::title() const {
    const QString grouping = cbGrouping->currentText();
    return grouping == QStringLiteral("상위 10")
               ? QStringLiteral("%1 - %2 %3 상위 10")
                     .arg(m_set.name, cbName->currentText(), cbAmount->currentText())
               : QStringLiteral("%1 - %2 %3").arg(m_set.name, grouping, cbAmount->currentText());
}

// An empty amount field, the data of "건수", asks for the number of rows. When a chart cannot be
// made, m_bars and the drawn chart both keep their previous contents.
bool TFrmAnalyzeChart::draw() {
    const QString amount = cbAmount->currentData().toString();
    const QString dateField = m_set.isDailySummary() ? QStringLiteral("Gdate") : m_set.periodField;
    try {
        // Without a date field the index is 0, which would otherwise be taken for the daily
        // grouping.
        const int choice = dateField.isEmpty() ? TopTen : cbGrouping->currentIndex();
        if (choice == TopTen) {
            // A set without a captioned text field leaves the name box empty, so there is nothing
            // to group the top ten by.
            if (cbName->count() == 0) {
                Prompter::current().information(QStringLiteral("상위 10을 볼 이름 항목이 없습니다."));
                return false;
            }
            m_bars = AnalyzeChartData::top(m_statement, cbName->currentData().toString(), amount);
        } else {
            m_bars = AnalyzeChartData::byPeriod(m_statement, dateField, amount, Grouping(choice));
        }
    } catch (const StoreError& e) {
        Prompter::current().error(QStringLiteral("차트를 만들지 못했습니다.\r") + e.message());
        return false;
    }
    m_chart->setBars(m_bars, cbAmount->currentText());
    return true;
}

void TFrmAnalyzeChart::print() {
    // The grab has the size of the view on the screen, so a larger window gives a finer picture on
    // paper.
    const ChartPage page(title(), m_chart->chartView()->grab());
    ReportOutput::preview(page, this, title());
}

void TFrmAnalyzeChart::savePicture() {
    const QString path = Prompter::current().saveFileName(QStringLiteral("그림 저장"), ProgramDir::path(),
                                                          QStringLiteral("PNG 그림 (*.png)"));
    // An empty path ends the save without a message.
    if (path.isEmpty())
        return;
    // The picture is encoded in memory first, because writeWhole() takes the finished bytes; on
    // failure it supplies the message to show.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_chart->chartView()->grab().save(&buffer, "PNG");
    QString message;
    if (AtomicFile::writeWhole(path, bytes, QStringLiteral("차트를 그림으로 저장하지 못했습니다."), &message))
        Prompter::current().information(QStringLiteral("차트를 그림으로 저장했습니다."));
    else
        Prompter::current().error(message);
}

void TFrmAnalyzeChart::savePdf() {
    const QString path = Prompter::current().saveFileName(QStringLiteral("PDF 저장"), ProgramDir::path(),
                                                          QStringLiteral("PDF 파일 (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    // The PDF uses the same page as the print preview, title included, while the PNG holds the
    // chart alone.
    const ChartPage page(title(), m_chart->chartView()->grab());
    if (ReportOutput::writePdf(page, path, &error))
        Prompter::current().information(QStringLiteral("차트를 PDF 파일로 저장했습니다."));
    else
        Prompter::current().error(QStringLiteral("차트를 PDF 파일로 저장하지 못했습니다.\r") + error);
}
