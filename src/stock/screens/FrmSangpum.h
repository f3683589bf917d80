#pragma once
#include "stock/screens/CatalogueListForm.h"

class QMenu;

// "상품등록": the products with their barcodes, prices and stock. Besides the shared buttons it finds a
// product by name ("찾기", Space) and orders the list by name, code or barcode from the grid's context
// menu; the order the shop had before comes back when the screen closes.
class TFrmSangpum : public CatalogueListForm {
    Q_OBJECT
public:
    explicit TFrmSangpum(QWidget* parent = nullptr);
    ~TFrmSangpum() override;

    void btnFindClick();
    // The context menu's orders: "" (code), "ISANGPUMNAME" (name) or "IBarcode".
    void setOrder(const QString& indexName);

    QPushButton* btnFind;
    QMenu* PopupMenu1;

protected:
    std::unique_ptr<CatalogueInputForm> makeInput(bool adding) override;
    bool mayDelete() const override;
    bool gridKey(int key) override;

private:
    QString m_previousOrder;
};
