#pragma once

// documentos::PanelLotes: a panel of a document screen, hidden until asked, that lists the lots of an
// item in a warehouse (lot, balance, expiry, as LISTA_LOTES answers them) for the current line.
// "Selecciona" (or a double click) hands the chosen lot to `al_elegir` and hides the panel; "Cerrar"
// hides it. Either way `al_cerrar` runs after, to give the focus back to the lines.
//
//     panel_ = new documentos::PanelLotes(this);
//     layout->addWidget(panel_);
//     panel_->al_elegir = [this](const QString &lote) { lote_elegido(lote); };
//     panel_->al_cerrar = [this] { DgDetalle->setFocus(); };
//     panel_->abra(articulo, bodega);

#include <QFrame>
#include <QString>

#include <functional>

class QPushButton;
class QTableWidget;
class QWidget;

namespace documentos {

class PanelLotes : public QFrame {
    Q_OBJECT

public:
    explicit PanelLotes(QWidget *parent = nullptr);

    // Reads the item's lots in the warehouse and shows the panel with the first one chosen; false
    // (the error told, the panel hidden) when they cannot be read.
    bool abra(const QString &articulo, const QString &bodega);
    // Hides the panel; with `elegir` the chosen lot goes to al_elegir first. Nothing when hidden.
    void cierre(bool elegir);

    std::function<void(const QString &lote)> al_elegir;
    std::function<void()> al_cerrar;

    QTableWidget *TbLotes = nullptr;       // lot, balance, expiry
    QPushButton *BtSelecciona = nullptr;   // "Selecciona"
    QPushButton *BtCerrarLotes = nullptr;  // "Cerrar"
};

}  // namespace documentos
