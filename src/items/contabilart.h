#pragma once

// Tfcontabilart ("Contabilización artículo"): the accounts of one item in the local chart (tab "Colgap
// Dec.2649", CONTABIL_ARTICULO) and in the NIIF chart (tab "NIIF", CONTABIL_ARTICULO_NIIF), which the
// postings use for the item before those of its family, group or VAT rate.
//
// Every account typed is checked against its own chart by the accounting area (a refused one is
// emptied after the check's message); "?" plus text, or a double click, opens that chart's picker. F5
// fills the tab shown from the item's VAT rate, or, when INVENTARIO/ARTICULOS "OPCION PARA CAMBIAR
// AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO" is "GRUPOS", from its group (its family when it has
// none): the NIIF tab takes the NIIF accounts of the source. F2 saves the local row and then the NIIF
// row, each all or nothing; the screen closes only when both were saved.

#include "items/subarticulo.h"

#include <QMap>

class QLineEdit;
class QPushButton;
class QTabWidget;

class Tfcontabilart : public SubpantallaArticulo {
    Q_OBJECT
public:
    explicit Tfcontabilart(QWidget *parent = nullptr);
    ~Tfcontabilart() override;

    enum Libro { Local = 0, Niif = 1 };

    // F5 on the tab shown; false when the user answered No or there was no source.
    bool sugiera();
    bool grabe_articulo() override;
    bool functionKey(int key) override;

    QLineEdit *campo(Libro libro, const QString &columna) const { return campos_[libro].value(columna); }

    db::ClientDataSet *CContabil = nullptr, *CContabilNiif = nullptr;
    QTabWidget *Paginas = nullptr;
    QPushButton *BtGrabar = nullptr, *BtCancelar = nullptr, *BtSugerir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::ClientDataSet *conjunto(Libro libro) const { return libro == Local ? CContabil : CContabilNiif; }
    void muestre(Libro libro);
    bool pase_a_fila(Libro libro);
    void valide_campo(Libro libro, QLineEdit *caja);
    void elija_cuenta(Libro libro, QLineEdit *caja);
    bool es_cuenta(const QString &columna) const;

    QMap<QString, QLineEdit *> campos_[2];
    QString familia_, grupo_, tarifa_;
};
