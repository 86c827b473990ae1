#pragma once

// Tfimprarticulo ("Imprimir rótulo artículo"): shelf and product labels of items on the user's label
// layout (document type 36, docs/rotulos.md). Every print row is one label; the labels are laid in a
// grid over the sheet: FORM_NROITEMS across, FORM_ENTRELINEA grid units apart, FORM_FSIZE units
// down from one row of labels to the next, starting "Fila Inicio:" rows down on the first sheet.
//
// Two modes, chosen by the opener:
//   a code range ("Desde:" / "Hasta:", narrowed by family, group, subgroup and manufacturer): the
//   item search opens it (F11) with its item in fdm->articulo_buscado;
//   a document: the opener sets fdmArt->rotulos_por_documento, hands the document's items in
//   fdmArt->articulos_rotulos and its id in fdmArt->documento_rotulos; the labels print at the first
//   activation and the screen closes.
// The items go to ARTICULOS_REPORTE and the labels are read with IMPR_ARTICULO in one transaction of
// the print's own, so two clerks printing at once never mix their lists. F2 prints, Esc leaves.

#include "items/dmart.h"
#include "platform/db/decimal.h"
#include "platform/ui/screenbase.h"
#include "shell/impresorformato.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The label loop on the layout engine: the page block of the layout drawn once per label, moved
// across and down by the label's column and row.
class ImpresorRotulos : public TImpresorFormato {
    Q_OBJECT
public:
    explicit ImpresorRotulos(QObject *parent = nullptr);

    int fila_inicio = 0;      // "Fila Inicio:"
    QString texto_fijo;       // "Texto fijo:"

    // The label being drawn (its print row).
    int rotulo() const { return rotulo_; }
    QVariant valor(const QString &columna) const;

    void dibuje(print::Canvas &canvas) override;

    // Where a label lies, in grid units from the sheet's top left corner before the scales: the
    // offsets the loop adds to every element and item of the label.
    struct Posicion {
        int pagina = 1;
        int columna = 0;
        int fila = 0;
        int x = 0;          // FORM_ENTRELINEA x column
        int y = 0;          // start offset + FORM_FSIZE x row
    };
    const QList<Posicion> &posiciones() const { return posiciones_; }

private:
    void agregue_rotulos();
    // The lowest point of the label drawn with its top at `dy` inches (the offset in inches).
    double fondo(const print::Canvas &canvas, double dx, double dy) const;
    void dibuje_rotulo(print::Canvas &canvas, double dx, double dy);
    QVariant auditoria_articulo(const QString &columna);
    print::Font fuente_de(const QString &font, int fsize) const;

    int rotulo_ = 0;
    QList<Posicion> posiciones_;
    QHash<QString, QVariantHash> auditorias_;
};

class Tfimprarticulo : public ui::DialogBase {
    Q_OBJECT
public:
    explicit Tfimprarticulo(QWidget *parent = nullptr);
    ~Tfimprarticulo() override;

    // The range of a range print, as typed.
    struct Rango {
        QString desde, hasta;
        QString familia_desde, familia_hasta;
        QString grupo_desde, grupo_hasta;
        QString subgrupo_desde, subgrupo_hasta;
        QString fabricante_desde, fabricante_hasta;
    };
    // The item codes of a range in code order: an empty "Hasta:" takes "Desde:", both empty span
    // everything; a narrowing pair counts when either box has text (both as typed).
    static QStringList articulos_rango(const Rango &rango);
    // The print rows: the codes written to ARTICULOS_REPORTE and IMPR_ARTICULO read in one
    // transaction (which leaves nothing behind), then per label the main unit's bar code and the
    // tier totals worked out.
    // `lista`: the list whose prices the labels carry (0: the labels' own list, the default one).
    static QList<TImpresorFormato::Fila> filas_rotulos(const QStringList &codigos, const QString &prefijo, int cantidad,
                                                       bool sin_existencia, int documento, int lista = 0);

    Rango rango() const;
    bool por_documento() const { return por_documento_; }
    int documento() const { return documento_; }
    // The list whose prices a document's labels carry (0: the labels' own).
    int lista() const { return lista_; }
    // The items of the document whose labels are printed, in its order (empty for a range print).
    const QStringList &articulos_documento() const { return articulos_documento_; }
    // F2. False when nothing was printed (the user was told why).
    bool imprima();
    ImpresorRotulos *impresor = nullptr;

    QLineEdit *EdDesde = nullptr, *EdHasta = nullptr;
    QLineEdit *EdFamiliaDesde = nullptr, *EdFamiliaHasta = nullptr;
    QLineEdit *EdGrupoDesde = nullptr, *EdGrupoHasta = nullptr;
    QLineEdit *EdSubgrupoDesde = nullptr, *EdSubgrupoHasta = nullptr;
    QLineEdit *EdFabricanteDesde = nullptr, *EdFabricanteHasta = nullptr;
    QLineEdit *EdFila = nullptr, *EdCantidad = nullptr, *EdTexto = nullptr, *EdPrefijo = nullptr;
    QCheckBox *CbSinExistencia = nullptr;
    QPushButton *BtImprimir = nullptr, *BtSalir = nullptr;

    bool functionKey(int key) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool por_documento_ = false;
    int documento_ = 0;
    int lista_ = 0;
    QStringList articulos_documento_;
    bool impreso_al_abrir_ = false;
};
