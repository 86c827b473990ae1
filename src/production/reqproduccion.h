#pragma once

// Tfreqproduccion ("Requerimientos producción"): what production requires of each item as of a date,
// for a range of branches and a range of families and groups (REQUERIMIENTOS_PRODUCCION, every value
// bound). A live query: the grid is read again on every change of a parameter, as soon as both branch
// bounds are known (at once for a user with a branch). "F5: Actualizar" (or F5) reads it again,
// "F2: Imprimir" (a click, or its access key) prints the rows shown through the report definition
// Inventario/Reportes/reqproduccion, Shift+F6 shows the item data of the current row. The grid sorts by
// its titles, searches as the user types, filters with "Habilitar filtros" and copies, prints or
// exports from its menu ("MoviMensu"). Opened by the main window's "Req.Producto". docs/produccion.md,
// "Production requirements".

#include "platform/ui/screenbase.h"
#include "shell/reportes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class FilaFiltros;
class OrdenRejilla;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace db {
class ClientDataSet;
}
namespace ui {
class DataGrid;
class DataNavigator;
class DateBox;
}  // namespace ui

class Tfreqproduccion : public ui::ScreenBase {
    Q_OBJECT
public:
    explicit Tfreqproduccion(QWidget *parent = nullptr);
    ~Tfreqproduccion() override;

    // Where the print shows its pages (tests keep them); empty: the preview window.
    static void setVistaPrevia(VistaPreviaReporte vista);

    // --- parameters ----------------------------------------------------------------------------
    ui::DateBox *Fecini = nullptr;                    // "Fecha:"
    QComboBox *AgeIni = nullptr, *AgeFin = nullptr;   // "Agencia:" (branch names)
    QComboBox *FamIni = nullptr, *FamFin = nullptr;   // "Familias:"
    QComboBox *GrpIni = nullptr, *GrpFin = nullptr;   // "Grupos:"
    QCheckBox *ckDifcero = nullptr;                   // "Sólo con requerimiento"
    QCheckBox *ckfiltro = nullptr;                    // "Habilitar filtros"
    // The parameter record: one row of FAMINI, FAMFIN, GRPINI, GRPFIN (defaults "", "zz", "", "zzz").
    db::ClientDataSet *CProv = nullptr;

    // --- result --------------------------------------------------------------------------------
    db::ClientDataSet *CMovimes = nullptr;
    OrdenRejilla *Orden = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    FilaFiltros *Filtros = nullptr;
    ui::DataNavigator *Navegador = nullptr;
    QPushButton *SpeedButton3 = nullptr;   // "F5: Actualizar"
    QPushButton *SpeedButton1 = nullptr;   // "F2: Imprimir"

    // The branch bounds as ids (empty until known).
    QString agencia_desde() const { return agencia_desde_; }
    QString agencia_hasta() const { return agencia_hasta_; }
    // A parameter of the record.
    QString parametro(const QString &campo) const;
    // Sets a parameter of the record (as choosing it in its combo does) and reads the rows again.
    void cambie_parametro(const QString &campo, const QString &valor);

    // Reads the rows when both branch bounds are known; otherwise nothing happens. True when it read.
    bool compone_query();
    // "F5: Actualizar": the same query again.
    void SpeedButton3Click();
    // "F2: Imprimir": false when nothing was shown (no rows: "No hay datos para el reporte.").
    bool SpeedButton1Click();
    // The report title: "Req. producción <date> Agencia:<from>...<to> Grupos:<fam>-<grp>...<fam>-<grp>".
    QString titulo() const;
    // The statement last read and its values.
    QString sql_consultado() const { return sql_; }
    QVariantList valores_consultados() const { return valores_; }
    // The item code of the current row; empty without one.
    QString articulo_actual() const;
    // The row of CMovimes behind the grid's current cell; -1 when there is none.
    int fila_actual() const;

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;

private:
    void cree_controles();
    void llene_familias();
    void llene_grupos(const QString &familia);
    void agencia_elegida(QComboBox *caja, QString &limite);
    void fecha_cambiada();
    void ubique_articulo(const QString &codigo);
    void ponga_anchos();

    QList<QPair<int, QString>> agencias_;   // SUCU_ID, SUCU_NOMBRE
    QString agencia_desde_, agencia_hasta_;
    QString sql_;
    QVariantList valores_;
    QDate fecha_consultada_;
};
