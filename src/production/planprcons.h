#pragma once

// Tfplanprcons ("Plan de producción consolidado"): the per-item summary of a stored production plan
// (PLAN_PRODUCCION_CONS, written by CONSOLIDE_PRODUCCION when the plan is saved). The user reviews and
// corrects its lines, launches the assembly of the lines made by assembly (order type 19, something
// to order: a double click on the item opens Tfensambles with the item and the quantity, and the id of
// the assembly saved comes back into that line), and saves: the lines are written and the inventory
// orders of the plan generated (GENERE_ORDEN_INV_PLAN) in one transaction, the plan is printed
// (Tfimprplanprod, modal) and the screen closes.
//
// The opener writes the plan's PLPR_ID into fdmInv->id_plan_produccion and opens the screen by name:
//
//     fdmInv->id_plan_produccion = QString::number(id);
//     fprincipal->abra_pantalla(QStringLiteral("Tfplanprcons"));
//
// docs/produccion.md ("The consolidated plan") tells the screen.

#include "platform/ui/screenbase.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
}

class Tfplanprcons : public ui::ScreenBase {
    Q_OBJECT

public:
    explicit Tfplanprcons(QWidget *parent = nullptr);
    ~Tfplanprcons() override;

    // The plan's header, read only.
    QLineEdit *EdPrefijo = nullptr;
    QLineEdit *EdNumero = nullptr;
    QLineEdit *EdFecini = nullptr;
    QLineEdit *EdFecfin = nullptr;
    QLineEdit *EdConcepto = nullptr;
    QPlainTextEdit *EdObs = nullptr;
    // The consolidated lines and, under them, the current line's description ("Artículo:").
    db::ClientDataSet *CPlanprodet = nullptr;
    ui::DataGrid *DgDetalle = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QLineEdit *EdDescripcion = nullptr;
    QPushButton *BtGrabar = nullptr;
    QPushButton *BtCancelar = nullptr;

    // The plan shown (0: none was found).
    qint64 id_plan() const { return id_; }
    // The screen is closing (after its save, or Esc answered Yes).
    bool cerrando() const { return cerrando_; }
    // F2: the open line stored, the lines written and the plan's orders generated in one transaction,
    // then the print and the close. False when nothing was written (no line, a line refused, an error).
    bool grabe();
    // A double click on the item of the current line: the assembly of a line to be made by assembly.
    // False when the line opens none.
    bool ensamble_linea();
    // What the screen does when it becomes active again: the item chosen in the item search, the id
    // of the assembly saved from a line.
    void active();

protected:
    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    void leave() override;

private:
    void cree_controles();
    void abra();
    bool cierre_linea();
    bool foco_en_rejilla() const;
    QString articulo_actual() const;
    void tome_articulo(const QString &codigo);
    void busque_articulo();
    void abra_existencias();
    void datos_adicionales();
    void actualice_descripcion();
    void llene_articulo(const QString &codigo);

    qint64 id_ = 0;
    QString fecini_;
    int contador_ = 0;
    // The line (its PLPC_ITEM) whose double click opened the assembly now being made; 0 for none.
    int linea_ensamble_ = 0;
    bool cerrando_ = false;
    bool anulado_ = false;   // the plan is annulled: its lines are only shown
    // The item the open line was filled for, and whether the screen is filling it now.
    QString articulo_linea_;
    bool llenando_ = false;
};
