#pragma once

// The catalogues of the project "articulos" (Inventario/Reportes/articulos/*.rep):
//   "Rango de productos" (Tfrngproductos): the products of a range with the components of their bill
//     of materials at today's cost (REP_PRODUCTOS), reports "Listproductos" and, with the costs,
//     "Listproductosc";
//   "Rango de artículos" with bar codes (Tfrngartbarras): each bar code of the items of a range
//     (REP_ARTICULO_BARRAS), report "Codbarras";
//   the master prints "Catálogo de grupos" (Tfrnggrupos), "Catálogo de marcas" (Tfrngmarcas, which
//     also exports) and "Catálogo de bodegas" (Tfrngbodegas): fixed reads, reports "Grupos", "Marcas"
//     and "Bodegas".
// docs/catalogos_reportes.md.

#include "platform/ui/screenbase.h"
#include "reports/rangoreporte.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class Tfrngproductos : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngproductos(QWidget *parent = nullptr);

    QCheckBox *CKInactivos = nullptr;   // "Incluir inactivos"
    QCheckBox *Ckcostos = nullptr;      // "Incluir costos actuales"

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};

class Tfrngartbarras : public TRangoReporte {
    Q_OBJECT

public:
    explicit Tfrngartbarras(QWidget *parent = nullptr);

protected:
    ConsultaReporte consulta() override;
    QString reporte() override;
    QStringList columnas_exportacion() const override;
    QStringList bandas_por_subtotal(int subtotal) const override;
    QString titulo_compuesto() const override;
};

// The bands a subtotal choice switches off in the reports of "articulos": "Fami", "Grupo",
// "SubGrupo", "Marca", "SubM".
QStringList bandas_catalogo(int subtotal);

// A master print: "Prepare la impresora y presione Imprimir para generar el listado", "F2: Imprimir"
// (F2 and Enter too, whatever Shift, Ctrl or Alt) and "ESC: Salir" (the button; F5 closes, Esc is not
// bound). The print reads its table whole (an empty one prints an empty report), takes the print
// options (the printer to start with) and prints or shows it; then the screen closes. An error of the
// database or the report is told and the screen stays.
class TCatalogoMaestro : public ui::ScreenBase {
    Q_OBJECT

public:
    ~TCatalogoMaestro() override;

    QLabel *Label1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "F2: Imprimir"
    QPushButton *SBSalir = nullptr;        // "ESC: Salir"

    void SpeedButton1Click();
    void SBSalirClick();

    // The statement a print reads and the report it prints.
    virtual QString consulta() const = 0;
    virtual QString reporte() const = 0;
    ResultadoReporte resultado() const { return resultado_; }

    bool functionKey(int key) override;
    bool shortcutKey(QKeyEvent *event) override;
    // Esc is not one of these screens' keys.
    void leave() override {}

protected:
    TCatalogoMaestro(const QString &clase, const QString &titulo, QWidget *parent);
    // Enter prints wherever the cursor is: the screen has no field to move to.
    void focusNextField() override;
    // The export of a screen that has one; false when nothing was written.
    virtual bool exporte(const QList<db::Row> &filas) { return false; }
    void cierre();

    bool exportar_ = false;   // the print in progress exports instead

private:
    ResultadoReporte imprima(const QList<db::Row> &filas);
    bool corriendo_ = false;
    ResultadoReporte resultado_ = ResultadoReporte::Fallido;
};

class Tfrnggrupos : public TCatalogoMaestro {
    Q_OBJECT
public:
    explicit Tfrnggrupos(QWidget *parent = nullptr);
    QString consulta() const override;
    QString reporte() const override { return QStringLiteral("Grupos"); }
};

class Tfrngmarcas : public TCatalogoMaestro {
    Q_OBJECT
public:
    explicit Tfrngmarcas(QWidget *parent = nullptr);
    QPushButton *SpeedButton2 = nullptr;   // "F5:Exportar"
    // "F5:Exportar" (a click only; the F5 key closes the screen).
    void SpeedButton2Click();
    QString consulta() const override;
    QString reporte() const override { return QStringLiteral("Marcas"); }
    QString archivo_exportado() const { return archivo_exportado_; }

protected:
    bool exporte(const QList<db::Row> &filas) override;

private:
    QString archivo_exportado_;
};

class Tfrngbodegas : public TCatalogoMaestro {
    Q_OBJECT
public:
    explicit Tfrngbodegas(QWidget *parent = nullptr);
    QString consulta() const override;
    QString reporte() const override { return QStringLiteral("Bodegas"); }
};
