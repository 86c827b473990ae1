#pragma once

// The stock adjustment and physical count (document type 14). A count (AJUS_NOAJUSTAR "S") states what
// was found in a warehouse, stand or zone and moves nothing; counts of one warehouse, stand and day are
// made in passes (first, second) and compared in a recount. An adjustment in effect (AJUS_NOAJUSTAR
// "N", confirmed by a user with access 43 when saved or later from the consultation) makes the book
// stock at its date equal to the count: the database reads each line's book stock when it takes
// effect and hands the difference to the stock ledger at the average. docs/ajustes.md.
// Screens: Tfajustes (new), Tfedtajuste (consultation and re-editing of a count), Tfbuscajuste (search,
// annulment, comparison of passes, consolidation), Tfconsolajuste, Tfimprajuste and Tfimprcompajuste
// (prints).

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace db {
class ClientDataSet;
class Row;
class Transaction;
}

namespace ajustes {

// The adjustment's definition (registered by registre_documento_ajuste at start-up, or on first use).
const documentos::Definicion &definicion();
void registre_documento_ajuste();

// The count passes of AJUS_PASADA.
enum Pasada { Primera = 0, Segunda = 1, Reconteo = 2, Unica = 3 };

// The pass's caption in the pass list ("Primera", "Segunda", "Reconteo", "Unica").
QString nombre_pasada(int pasada);

// The computed line column "Ajuste" (new stock less the book stock), read with the lines.
extern const QString kCantAjuste;

// A line's "Ajuste": the count `exnue` in base units (round4(exnue × factor); a factor of none or 0 is 1) less the
// book stock `exant` (base units), what the adjustment moves when it takes effect.
db::Decimal diferencia(const QVariant &exnue, const QVariant &factor, const QVariant &exant);

}  // namespace ajustes

// "Ajuste de existencias": a new adjustment or count. The base gives prefix, number, date, concept and
// warehouse; the adjustment adds the stand or zone ("Stand:" / "Zona:"), the pass ("Primera",
// "Segunda", "Reconteo", "Unica") with its rules and the "Ajuste confirmado" box (access 43; without
// it the user registers counts only). The lines carry the book stock at the date ("Exist.Anterior"),
// the count ("Nueva exist.") and their difference ("Ajuste"). F2 merges the lines by item, warehouse
// and lot into the base unit, then the family's save; a count is stored and printed only.
// docs/ajuste_pantalla.md.
class Tfajustes : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfajustes(QWidget *parent = nullptr);
    ~Tfajustes() override;

    // --- the adjustment's own header -----------------------------------------------------------
    QLabel *LbStand = nullptr;        // "Stand:" or "Zona:"
    QLineEdit *EdStand = nullptr;
    QComboBox *CbConteo = nullptr;    // the pass
    QCheckBox *CkAjustar = nullptr;   // "Ajuste confirmado" (checked: AJUS_NOAJUSTAR "N")

    // The pass as the header holds it (the list may not show "Unica" to a user without access 43).
    int pasada() const { return pasada_; }
    // Sets the pass and runs its rules (and the rules of the pass they move to).
    void cambie_pasada(int pasada);
    QString stand() const;
    // Whether the user may confirm adjustments (access 43).
    bool puede_confirmar() const { return confirmar_; }

    // The stand changed (its pass already registered: told and emptied), then left: with
    // "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND" the stand's items become the lines.
    void stand_cambiado();
    void cargue_stand();

protected:
    QString texto_falla_escritura(const QString &mensaje) const override;
    Tfajustes(Modo modo, QWidget *parent);

    void lea_configuracion() override;
    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    QString texto_pie() const override;
    bool tecla_propia(int key) override;
    bool codigo_digitado(QString codigo) override;
    void bodega_de_linea_movida(const QString &bodega) override;
    void lote_elegido(const QString &lote) override;
    void revalide_linea() override;
    void limpie_articulo() override;

    // The save's steps of the adjustment (src/stock/ajuste_grabar.cpp).
    bool verifique_lineas() override;
    bool lineas_requeridas() const override;
    QString verifique_en_escritura(db::Transaction &tr) override;
    void rechazo_en_escritura(const QString &mensaje) override;

    // The settings the lines read (AJUSTES, DOCUMENTOS).
    bool varias_ocurrencias_ = true;   // "PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE" not "NO"
    bool negativas_ = false;           // "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS" "SI"
    bool ver_desde_ajustes_ = false;   // "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES"
    bool traer_stand_ = false;         // "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND"
    bool sugerir_codigo_ = false;      // "SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS"
    bool por_stand_ = false;           // "HACER AJUSTES POR CONTEO FISICO POR STAND"
    bool ver_anterior_ = false;        // "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO"
    bool confirmar_ = false;           // access 43

private:
    void cree_controles_ajuste();
    void muestre_pasada();
    void habilite_confirmacion(bool editable);
    // A registered, not annulled adjustment of the header's warehouse, stand, date and `pasada`
    // (other than `excepto`), read in `tr` when given.
    bool existe_pasada(int pasada, db::Transaction *tr = nullptr, int excepto = 0) const;
    QString texto_pasada_existente(int pasada) const;
    void reconteo();
    void grabe_reconteo();
    // The rows (item, warehouse, lot) become lines as if typed, their book stock read in one set read.
    struct FilaCarga {
        QString articulo, bodega, lote;
    };
    void cargue_lineas(const QList<FilaCarga> &filas, bool con_lote);
    void vacie_lineas();
    // The line rules (src/stock/ajuste_lineas.cpp).
    bool articulo_en_stand(const QString &articulo);
    bool duplicada(const QString &articulo, const QString &bodega, const QString &lote, bool lotes);
    void lea_existencia_anterior(const QString &bodega, bool prellenar);
    void lea_existencia_lote(bool prellenar);
    void recalcule_ajuste();
    void recalcule_ajustes();
    // The current line's number (det.item); -1 without one.
    int linea_actual() const;
    void prepare_sugerencia(const QString &articulo);
    void unidad_cambiada();
    void lote_cambiado();
    bool bodega_linea_cambiada(const QString &bodega);

    int pasada_ = ajustes::Unica;
    bool en_reconteo_ = false;
    bool cargando_ajuste_ = false;
    bool grabacion_pendiente_ = false;
    QString sugerencia_;   // the next item code, offered on the next line
    // The lines (det.item) whose count is the screen's own (a line typed here whose count the user has
    // not typed): only these take the book stock read for a warehouse or a lot as their count.
    QSet<int> conteos_propios_;
    // While a load runs: the book stock of its rows, read in one set read.
    std::unique_ptr<documentos::CargaLineas> saldos_carga_;
};
