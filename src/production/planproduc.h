#pragma once

// The production plan (document type 27): the products to make over a period, from a start date to an
// end date, between an origin and a destination warehouse, with the lot they will carry. Its lines are
// typed or proposed by the database (PRODUCCION_SUGERIDA at the start date). Saving a plan writes it and
// has the database consolidate it per item (CONSOLIDE_PRODUCCION); the consolidated plan then opens,
// owned by the plan's screen, which stays on the saved plan (a further F2 writes and consolidates it
// again). A plan moves no stock and is posted only later, from its consultation (F11).
// Screens: Tfplanproduc (new), Tfedtplanproduc (consultation), Tfbuscplanp (search), Tfplanprcons
// (consolidated plan), Tfimprplanprod (print); docs/produccion.md.

#include "documents/definicion.h"
#include "documents/pantalladocumento.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class DateBox;
}

namespace plan_produccion {

const documentos::Definicion &definicion();
void registre_documento_plan();

// The end date a plan starting on `inicio` gets: the next day.
QDate fecha_final(const QDate &inicio);

}  // namespace plan_produccion

// "Plan de producción": a new plan (or, in Modo::Consulta, a stored one, editable unless annulled).
class Tfplanproduc : public TPantallaDocumento {
    Q_OBJECT

public:
    explicit Tfplanproduc(QWidget *parent = nullptr);
    ~Tfplanproduc() override;

    ui::DateBox *EdFechaFin = nullptr;   // "Fecha final:" (PLPR_FECFIN)
    QLineEdit *EdLote = nullptr;         // "Lote:" (PLPR_LOTE)
    QLineEdit *EdVence = nullptr;        // "F. vence:" (PLPR_VENCE), yyyy/MM/dd or empty
    QLineEdit *EdObsLinea = nullptr;     // "Obs:" under the lines: the current line's PLPD_OBS
    QPushButton *BtSugerir = nullptr;    // "F7: Sugerir"

    // F7: the lines replaced by the database's suggestion for the start date (after the question when
    // there are lines), numbered from 1. False when nothing was loaded (No, or an error).
    bool sugiera();
    // The consolidated plans this screen opened and that are still open (they close with it).
    QList<QPointer<QWidget>> consolidados() const { return consolidados_; }

protected:
    Tfplanproduc(Modo modo, QWidget *parent);

    void configure_campos() override;
    void configure_rejilla() override;
    void nueva_linea(db::ClientDataSet &ds) override;
    bool acepte_linea(db::ClientDataSet &ds) override;
    void nuevo_encabezado_propio() override;
    void muestre_encabezado_propio() override;
    void escriba_encabezado_propio() override;
    void fecha_cambiada() override;
    bool codigo_digitado(QString codigo) override;
    bool tecla_propia(int key) override;
    QString texto_pie() const override;

    // F2: a line without quantity refused with the grid on it.
    bool verifique_lineas() override;
    // The new plan's save prints nothing (its consultation does).
    using TPantallaDocumento::imprima;
    void imprima(int id) override;
    // After the write: the consolidation and the consolidated plan, the plan staying on the screen.
    void siguiente() override;

    void closeEvent(QCloseEvent *event) override;
    // "Obs:" shows the current line's remarks (editable while the lines are).
    void muestre_obs_linea();

private:
    void cree_controles();
    void unidad_cambiada();
    void consolide(int id);

    bool cargando_ = false;     // the header's own fields are being shown
    bool sugiriendo_ = false;   // the suggestion is loading its lines
    QList<QPointer<QWidget>> consolidados_;
};

// "Consulta plan de producción": a stored plan. Prefix, number and start date are read only; the end
// date, concept, remarks and lines of a plan not annulled may be corrected. F2 writes it again (no
// consolidation, no orders) and prints it, and the screen stays open; "F11:Contabilidad" posts the plan
// when it has no voucher yet, else opens its voucher.
class Tfedtplanproduc : public Tfplanproduc {
    Q_OBJECT

public:
    explicit Tfedtplanproduc(QWidget *parent = nullptr);
    ~Tfedtplanproduc() override;

protected:
    void documento_regrabado(bool confirmado) override;

private:
    void muestre_edicion();
};
