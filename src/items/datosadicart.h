#pragma once

// Tfdatosadicart ("Datos adicionales artículo"): the photo, weight, dimensions and a free description
// of one item. Opened with the item code in fdm->articulo_ficha (taken and emptied) from both item
// cards and from the document screens. A click on the picture chooses the photo's file. F2 saves with
// option 0 of the running module ("CARTERA" counts as "INVENTARIO") and marks the item as changed and
// not yet replicated; a refused save keeps the screen open with what was typed. Esc drops it all.

#include "platform/ui/screenbase.h"

#include <QByteArray>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}

class Tfdatosadicart : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfdatosadicart(QWidget *parent = nullptr);
    ~Tfdatosadicart() override;

    const QString &articulo() const { return articulo_; }
    bool grabe();          // F2
    bool elija_foto();     // click on the picture
    bool functionKey(int key) override;
    void leave() override;

    db::ClientDataSet *TArticulo = nullptr;
    QLineEdit *EdDescripcion = nullptr, *EdPeso = nullptr, *EdLargo = nullptr, *EdAncho = nullptr, *EdAlto = nullptr;
    QCheckBox *CbPesoAuto = nullptr;
    QPlainTextEdit *MmObservaciones = nullptr;
    QLabel *ImFoto = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void muestre_foto();

    QString articulo_;
    QByteArray foto_;
};
