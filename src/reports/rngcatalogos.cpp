/*
 * Holds two kinds of print screens. The range screens extend TRangoReporte and only supply pieces
 * of a run: the statement with its values, the report name, the bands to hide, the title and the
 * export columns. The master screens extend TCatalogoMaestro, which runs the job itself:
 * SpeedButton1Click() reads consulta(), hands the rows to imprima() or, with exportar_ set, to
 * exporte(), and closes the screen unless the result is Fallido. A new master screen must give
 * consulta() and reporte(), while exporte() is optional. Wherever a statement has placeholders,
 * its values must be appended in the same order.
 */
#include "reports/rngcatalogos.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridexport.h"
#include "shell/dm.h"
#include "shell/opcionesimpresion.h"
#include "shell/reportes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The frame shared by the two range screens, which differ in class name, title, height, export
// name and the text of the exit button. The width stays at 379.
reportes::Marco marco_catalogo(const char *clase, const QString &titulo, int alto, const char *exportacion, const char *salir)
{
    reportes::Marco m;
    m.clase = QString::fromLatin1(clase);
    m.titulo = titulo;
    m.tamano = QSize(379, alto);
    m.agencia = false;
    m.bodegas = reportes::ListaBodegas::Ninguna;
    m.copia_familia = false;
    m.proyecto = QStringLiteral("articulos");
    m.exportacion = QString::fromLatin1(exportacion);
    m.boton_imprimir = QStringLiteral("F2: Imprimir");
    m.boton_salir = QString::fromLatin1(salir);
    return m;
}

QStringList lista(std::initializer_list<const char *> nombres)
{
    QStringList r;
    for (const char *n : nombres)
        r << QString::fromLatin1(n);
    return r;
}

// A pair of combos as a condition on a column of the result: nothing when both are empty; the
// codes shown as they stand otherwise (an empty side admits nothing). `nulos`: rows without a code
// pass the condition.
void condicion_par(QStringList &condiciones, QVariantList &valores, const char *columna, const QString &desde,
                   const QString &hasta, bool nulos)
{
    // Neither a condition nor a value is added here, which keeps the placeholders and the values
    // in step.
    if (desde.isEmpty() && hasta.isEmpty())
        return;
    const QString c = QString::fromLatin1(columna);
    const QString rango = c + QStringLiteral(" >= ? and ") + c + QStringLiteral(" <= ?");
    // The outer parentheses matter, because the caller joins the conditions with "and", which
    // binds tighter than "or". CODGRUPO with `nulos` gives "((CODGRUPO is null) or (CODGRUPO >= ?
    // and CODGRUPO <= ?))".
    condiciones << (nulos ? QStringLiteral("((") + c + QStringLiteral(" is null) or (") + rango + QStringLiteral("))")
                          : QStringLiteral("(") + rango + u')');
    // One value for each placeholder just added, lower bound first. With only the lower side
    // filled the upper bound is an empty text, which is why such a pair admits nothing.
    valores << desde << hasta;
}

}  // namespace

// The result lists what to hide, so the bands to keep are the ones left out: subtotal 2 returns
// "SubGrupo", "Marca" and "SubM" and leaves "Fami" and "Grupo" printing. Subtotals 4 and 5 keep
// the manufacturer side instead, 5 with "SubM" as well. Any other number hides all five.
QStringList bandas_catalogo(int subtotal)
{
    switch (subtotal) {
    case 1:
        return lista({"Grupo", "SubGrupo", "Marca", "SubM"});
    case 2:
        return lista({"SubGrupo", "Marca", "SubM"});
    case 3:
        return lista({"Marca", "SubM"});
    case 4:
        return lista({"Fami", "Grupo", "SubGrupo", "SubM"});
    case 5:
        return lista({"Fami", "Grupo", "SubGrupo"});
    default:
        return lista({"Fami", "Grupo", "SubGrupo", "Marca", "SubM"});
    }
}

// --- the products --------------------------------------------------------------------------------------

Tfrngproductos::Tfrngproductos(QWidget *parent) : TRangoReporte(marco_catalogo("Tfrngproductos", QStringLiteral("Rango de productos"), 285, "Rango.Produc", "Esc:Salir"), parent)
{
    CKInactivos = new QCheckBox(QStringLiteral("Incluir inactivos"), this);
    CKInactivos->setObjectName(QStringLiteral("CKInactivos"));
    Ckcostos = new QCheckBox(QStringLiteral("Incluir costos actuales"), this);
    Ckcostos->setObjectName(QStringLiteral("Ckcostos"));
    parametros()->addWidget(CKInactivos, 0, 0);
    parametros()->addWidget(Ckcostos, 0, 1);
    termine_creacion();
}

// REP_PRODUCTOS over the item range at today's cost; every range chosen applies to the result whatever
// the subtotals show (families and subgroups as chosen, the products without a group, subgroup,
// manufacturer or brand pass those); without "Incluir inactivos" the inactive products are left out.
ConsultaReporte Tfrngproductos::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos();
    // The four values of the procedure go in first; the values of the conditions are appended
    // behind them, as their placeholders follow the call in the text.
    c.parametros << orden() << art.desde << art.hasta << db::Clock::today();
    c.sql = QStringLiteral("select * from REP_PRODUCTOS(?, ?, ?, ?)");
    // The conditions are gathered first and joined afterwards, so "where" appears only when there
    // is at least one. Without inactive products and with only a family range chosen, the text
    // becomes "where ESTADO <> 'I' and (CODFAMI >= ? and CODFAMI <= ?)".
    QStringList condiciones;
    if (!CKInactivos->isChecked())
        condiciones << QStringLiteral("ESTADO <> 'I'");
    // Families are the one pair that does not let rows without a code through; the four pairs
    // below pass `true` for that.
    condicion_par(condiciones, c.parametros, "CODFAMI", clave(FamIni), clave(FamFin), false);
    condicion_par(condiciones, c.parametros, "CODGRUPO", clave(GrpIni), clave(GrpFin), true);
    condicion_par(condiciones, c.parametros, "CODSUBG", clave(SubIni), clave(SubFin), true);
    condicion_par(condiciones, c.parametros, "CODMARC", clave(MarIni), clave(MarFin), true);
    condicion_par(condiciones, c.parametros, "CODSUBM", clave(SubmIni), clave(SubmFin), true);
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    // A product's components stay together and in the order of its lines.
    c.sql += QStringLiteral(" order by ") + reportes::columnas_subtotal(subtotal()) +
             (Ord->currentIndex() == 1 ? QStringLiteral("DESCR, CODIGO") : QStringLiteral("CODIGO")) + QStringLiteral(", ITEM");
    return c;
}

// The costs box only selects the report; consulta() does not look at it, so both reports receive
// the same rows.
QString Tfrngproductos::reporte() { return Ckcostos->isChecked() ? QStringLiteral("Listproductosc") : QStringLiteral("Listproductos"); }

QStringList Tfrngproductos::bandas_por_subtotal(int subtotal) const { return bandas_catalogo(subtotal); }

QString Tfrngproductos::titulo_compuesto() const
{
    return QStringLiteral("Orden:") + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("...") + ArtFin->text() +
           fragmentos_titulo();
}

QStringList Tfrngproductos::columnas_exportacion() const
{
    return lista({"CODIGO", "DESCR", "ESTADO", "UNIDAD", "CODCOMP", "DESCOMP", "CANT", "UNDCOMP", "CODBARCOMP", "COSTO", "TOTAL",
                  "CODFAMI", "NOMFAMI", "CODGRUPO", "NOMGRUPO", "CODSUBG", "NOMSUBG", "CODMARC", "NOMMARC", "CODSUBM", "NOMSUBM"});
}

// --- the bar codes -------------------------------------------------------------------------------------

Tfrngartbarras::Tfrngartbarras(QWidget *parent) : TRangoReporte(marco_catalogo("Tfrngartbarras", QStringLiteral("Rango de artículos"), 261, "RangoArti", "ESC:Salir"), parent)
{
    // Has to land at index 2 of the combo, because consulta() finds the bar code order at that
    // position of its table.
    Ord->addItem(QStringLiteral("Cód. Barras"));
    termine_creacion();
}

// REP_ARTICULO_BARRAS with its eight values; the subgroup range, shown in the title, applies to the
// result's SUBG_COD when chosen; the order of the subtotals, then the code, the description or the
// bar code.
ConsultaReporte Tfrngartbarras::consulta()
{
    ConsultaReporte c;
    const reportes::Rango art = rango_articulos(), clas1 = rango_familias(), clas2 = rango_grupos(), sub = rango_subgrupos();
    // Eight values for eight placeholders. The procedure knows only the orders "D" and "C", so the
    // bar code order goes in as "C" and is obtained by the "order by" of the statement.
    c.parametros << art.desde << art.hasta << clas1.desde << clas1.hasta << clas2.desde << clas2.hasta
                 << (por_fabricante() ? QStringLiteral("M") : QStringLiteral("G"))
                 << (Ord->currentIndex() == 1 ? QStringLiteral("D") : QStringLiteral("C"));
    c.sql = QStringLiteral("select * from REP_ARTICULO_BARRAS(?, ?, ?, ?, ?, ?, ?, ?)");
    // An open subgroup range adds no condition, so items without a subgroup stay in the list; a
    // comparison with a null SUBG_COD would drop them.
    if (!sub.abierto()) {
        c.sql += QStringLiteral(" where (SUBG_COD >= ? and SUBG_COD <= ?)");
        c.parametros << sub.desde << sub.hasta;
    }
    static const char *const grupos[] = {"", "FAMI_COD, ", "FAMI_COD, GRUP_COD, ", "FAMI_COD, GRUP_COD, SUBG_COD, ",
                                         "MARC_COD, ", "MARC_COD, SUBM_COD, "};
    // In the first two orders the bar code comes last, which gives the several codes of one item a
    // fixed sequence.
    static const char *const ordenes[] = {"ARTI_COD, COBA_COD", "ARTI_DES, ARTI_COD, COBA_COD", "COBA_COD"};
    const int s = subtotal(), o = Ord->currentIndex();
    // Both indexes fall back to 0 when out of range; a combo with nothing selected gives -1.
    // Subtotal 4 with the bar code order gives "order by MARC_COD, COBA_COD".
    c.sql += QStringLiteral(" order by ") + QString::fromLatin1(grupos[s >= 0 && s < 6 ? s : 0]) +
             QString::fromLatin1(ordenes[o >= 0 && o < 3 ? o : 0]);
    return c;
}

QString Tfrngartbarras::reporte() { return QStringLiteral("Codbarras"); }

QStringList Tfrngartbarras::bandas_por_subtotal(int subtotal) const { return bandas_catalogo(subtotal); }

QString Tfrngartbarras::titulo_compuesto() const
{
    return QStringLiteral("Orden:") + Ord->currentText() + u':' + ArtIni->text() + QStringLiteral("..") + ArtFin->text() +
           fragmentos_titulo();
}

QStringList Tfrngartbarras::columnas_exportacion() const
{
    return lista({"ARTI_COD", "ARTI_DES", "ARTI_DESCORTA", "FAMI_COD", "FAMI_NOM", "GRUP_COD", "GRUP_NOM", "SUBG_COD", "SUBG_NOM",
                  "MARC_COD", "MARC_NOM", "SUBM_COD", "SUBM_NOM", "ARTI_UNIDAD", "COBA_COD", "COBA_DES", "COBA_UNIDAD"});
}

// --- the master prints ---------------------------------------------------------------------------------

TCatalogoMaestro::TCatalogoMaestro(const QString &clase, const QString &titulo, QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(clase);
    setWindowTitle(titulo);
    auto *capa = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Prepare la impresora y presione Imprimir para generar el listado"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    capa->addWidget(Label1);
    auto *botones = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SBSalir = new QPushButton(QStringLiteral("ESC: Salir"), this);
    SBSalir->setObjectName(QStringLiteral("SBSalir"));
    for (QPushButton *b : {SpeedButton1, SBSalir}) {
        // Keeps a dialog from choosing one of these buttons by itself as its answer to Enter; that
        // key is handled in shortcutKey() and focusNextField().
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    // The cursor rests on "F2: Imprimir", so Enter presses it; no key reaches "ESC: Salir".
    SBSalir->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    SpeedButton1->setFocus();
    // With `this` as the context object, Qt drops the connection when the screen is destroyed.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SBSalir, &QPushButton::clicked, this, [this] { SBSalirClick(); });
}

TCatalogoMaestro::~TCatalogoMaestro() = default;

// Calls the base's leave() by its qualified name, because this class overrides leave() to do
// nothing; a plain leave() here would not close the screen.
void TCatalogoMaestro::cierre() { ui::ScreenBase::leave(); }

void TCatalogoMaestro::SBSalirClick() { cierre(); }

// F2 and F5 are taken here and in shortcutKey(), with the same effect in both; a change to one of
// these keys has to be made in the two places.
bool TCatalogoMaestro::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        SpeedButton1Click();
        return true;
    }
    if (key == Qt::Key_F5) {
        cierre();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}

// F2, F5 and Enter act whatever Shift, Ctrl or Alt is held (but a combination the main window's menu
// owns, as Shift+F5, which that menu takes first).
bool TCatalogoMaestro::shortcutKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton1Click();
        return true;
    case Qt::Key_F5:
        cierre();
        return true;
    default:
        return ui::ScreenBase::shortcutKey(event);
    }
}

void TCatalogoMaestro::focusNextField() { SpeedButton1Click(); }

// The table read whole, then printed (or exported); the screen closes after it, unless the reading or
// the report failed (told by the error handler).
void TCatalogoMaestro::SpeedButton1Click()
{
    // A run opens dialogs, and a second F2 or Enter may arrive while it is still going on;
    // corriendo_ makes that call return at once. imprima() relies on the check of fdm made here,
    // as it uses it without looking again.
    if (corriendo_ || !fdm)
        return;
    corriendo_ = true;
    QPointer<TCatalogoMaestro> vivo(this);
    // Set before reading, so that a read that throws leaves Fallido as the result and the screen
    // open.
    resultado_ = ResultadoReporte::Fallido;
    QList<db::Row> filas;
    bool leidas = true;
    try {
        filas = fdm->Velquor.select(consulta());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        leidas = false;
    }
    if (leidas)
        resultado_ = exportar_ ? (exporte(filas) ? ResultadoReporte::Mostrado : ResultadoReporte::Cancelado) : imprima(filas);
    if (!vivo)
        return;
    corriendo_ = false;
    // The export request holds for one run only; the next F2 prints again.
    exportar_ = false;
    // Cancelado closes the screen too, so leaving the print options without printing also ends it.
    if (resultado_ != ResultadoReporte::Fallido)
        cierre();
}

ResultadoReporte TCatalogoMaestro::imprima(const QList<db::Row> &filas)
{
    // The report name comes from the derived class; the folder is the same for all the master
    // prints. Without a definition there is nothing to lay out, and Fallido keeps the screen open.
    std::optional<report::Definition> definicion = cargue_reporte(carpeta_reportes_inventario() + QStringLiteral("/articulos"), reporte());
    if (!definicion)
        return ResultadoReporte::Fallido;
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("Compania"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r->setParameter(QStringLiteral("Usuario"), fdm->nombre_usuario);
    // The parameters and the rows are set before the layout is built over the report and advanced.
    r->setRows(filas);
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);

    print::ReportJob job;
    job.title = QStringLiteral("Imprimiendo documento");
    job.setupTitle = QStringLiteral("Opciones");
    job.previewTitle = QStringLiteral("Vista preliminar");
    // The printer is only the starting choice; the options form receives the job, and the
    // destination is read back from it in the switch below.
    job.defaultDestination = print::Destination::Printer;
    job.destination = job.defaultDestination;
    job.previewModal = true;
    if (!TdtSetupForm::muestre(job))
        return ResultadoReporte::Cancelado;
    QString error;
    switch (job.destination) {
    case print::Destination::Preview:
        // The preview receives the shared pointer to the pages, whereas printing and writing a
        // file borrow them for the length of the call.
        muestre_en_vista_previa(job, paginas, this, nullptr);
        return ResultadoReporte::Mostrado;
    case print::Destination::Printer:
        // printDocument() and writeFile() report failure through their result and leave the reason
        // in `error`, which is shown here because the caller only sees Fallido.
        if (print::printDocument(*paginas, job, &error))
            return ResultadoReporte::Mostrado;
        ui::dialogs().error(error);
        return ResultadoReporte::Fallido;
    case print::Destination::File:
        if (print::writeFile(*paginas, job, &error))
            return ResultadoReporte::Mostrado;
        ui::dialogs().error(QStringLiteral("No se pudo escribir el archivo ") + job.outputFileName + QStringLiteral(": ") + error);
        return ResultadoReporte::Fallido;
    }
    // Reached only if the destination is none of the three above.
    return ResultadoReporte::Fallido;
}

// The groups of each family with their subgroups, in one read: a group without subgroups gives one row
// with none; a family without groups is not listed.
Tfrnggrupos::Tfrnggrupos(QWidget *parent) : TCatalogoMaestro(QStringLiteral("Tfrnggrupos"), QStringLiteral("Catálogo de grupos"), parent)
{
    // 324 by 140 is a minimum: expandedTo() takes the larger value of each dimension, so a size
    // hint of 350 by 120 would give 350 by 140.
    setFixedSize(QSize(324, 140).expandedTo(sizeHint()));
}

QString Tfrnggrupos::consulta() const
{
    // The plain join drops the families without groups, and the left join keeps the groups without
    // subgroups. A group with three subgroups comes as three rows that repeat its own columns, so
    // the report must not count rows as groups. Subgroups are matched by family and group code
    // together, and the order keeps the rows of a group adjacent.
    return QStringLiteral(
        "select G.FAIN_COD, F.FAIN_NOM, G.GRIN_COD, G.GRIN_NOM, G.GRIN_CTAINV, G.GRIN_CTAVNT, G.GRIN_CTACMP, G.GRIN_CTACOS, "
        "G.GRIN_CTAIVAV, G.GRIN_CTAIVAC, G.GRIN_CTADEV, G.GRIN_CTARTFV, G.GRIN_CTARTFC, G.GRIN_COMI, G.GRIN_DSCTO, G.GRIN_COMIM, "
        "G.GRIN_RTFBASE, G.GRIN_RTFPORC, S.SGIN_COD, S.SGIN_NOM, S.SGIN_DESDE, S.SGIN_HASTA "
        "from FAMILIA_INVENTARIO F join GRUPO_INVENTARIO G on G.FAIN_COD = F.FAIN_COD "
        "left join SUBGRUPO_INVENTARIO S on S.FAIN_COD = G.FAIN_COD and S.GRIN_COD = G.GRIN_COD "
        "order by F.FAIN_COD, G.GRIN_COD, S.SGIN_COD");
}

// The manufacturers with their brands; a manufacturer without brands is listed once, with none.
Tfrngmarcas::Tfrngmarcas(QWidget *parent) : TCatalogoMaestro(QStringLiteral("Tfrngmarcas"), QStringLiteral("Catálogo de marcas"), parent)
{
    SpeedButton2 = new QPushButton(QStringLiteral("F5:Exportar"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    SpeedButton2->setAutoDefault(false);
    // The row of buttons built by the base constructor is its only horizontal layout, so the
    // search by type finds it. Position 1 puts the export between print and exit; a second
    // horizontal layout in the base would make this search ambiguous.
    if (auto *botones = findChild<QHBoxLayout *>())
        botones->insertWidget(1, SpeedButton2);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // Comes after the third button is in the row, so that the size hint takes it into account.
    setFixedSize(QSize(324, 140).expandedTo(sizeHint()));
}

QString Tfrngmarcas::consulta() const
{
    // The manufacturer's columns repeat on each of its brands. MARC_DSCTO and SUBM_DSCTO are read
    // separately, one from each table, and the brand columns are null for a manufacturer without
    // brands.
    return QStringLiteral("select M.MARC_COD, M.MARC_NOM, M.MARC_DSCTO, M.MARC_COMIPOR, M.MARC_PROVEEDOR, M.MARC_TIENDA, "
                          "S.SUBM_COD, S.SUBM_NOM, S.SUBM_DSCTO "
                          "from MARCAS M left join SUBMARCA S on S.MARC_COD = M.MARC_COD order by M.MARC_COD, S.SUBM_COD");
}

void Tfrngmarcas::SpeedButton2Click()
{
    // Set before the call, because SpeedButton1Click() looks at the flag after reading the rows to
    // choose between exporte() and imprima().
    exportar_ = true;
    SpeedButton1Click();
}

// The rows to the file the user names, in the export's columns.
bool Tfrngmarcas::exporte(const QList<db::Row> &filas)
{
    // Cleared first, so after a cancelled or failed export archivo_exportado() is empty and does
    // not name the file of an earlier run.
    archivo_exportado_.clear();
    const QString filtro = ui::exportFilter();
    // Starts as the first export type and is passed by address, so the dialog can return the type
    // the user picked; its position in the filter then decides the format.
    QString elegido = ui::exportTypes().first().description;
    const QString nombre = ui::dialogs().saveFileName({}, QDir(ui::exportFolder()).filePath(QStringLiteral("Marcas")), filtro, &elegido);
    if (nombre.isEmpty())
        return false;
    const std::optional<ui::ExportFormat> formato = ui::exportFormatOfType(ui::Dialogs::filterIndex(filtro, elegido));
    if (!formato)
        return false;
    ui::ExportTable tabla;
    tabla.titles = lista({"MARC_COD", "MARC_NOM", "SUBM_COD", "SUBM_NOM", "MARC_TIENDA", "MARC_DSCTO", "MARC_COMIPOR",
                          "MARC_PROVEEDOR", "SUBM_DSCTO"});
    for (const db::Row &f : filas) {
        QVariantList valores;
        // Values are taken by column name, so the file follows the order of the titles and not
        // that of the statement: MARC_TIENDA is sixth in consulta() but fifth in the file. A title
        // added above must also be a column of consulta().
        for (const QString &columna : std::as_const(tabla.titles))
            valores << f.value(columna);
        tabla.rows << valores;
    }
    QString falla;
    const QString archivo = ui::exportFileName(nombre, *formato);
    if (!ui::writeExport(tabla, *formato, archivo, &falla)) {
        // A missing file name is told as information; other failures are told as errors.
        if (falla == ui::exportNameMissing())
            ui::dialogs().information(falla);
        else
            ui::dialogs().error(falla);
        return false;
    }
    // Recorded only after the write succeeded, and with the name really written, which
    // exportFileName() derives from the chosen name and the format.
    archivo_exportado_ = archivo;
    return true;
}

Tfrngbodegas::Tfrngbodegas(QWidget *parent) : TCatalogoMaestro(QStringLiteral("Tfrngbodegas"), QStringLiteral("Catálogo de bodegas"), parent)
{
    setFixedSize(QSize(324, 140).expandedTo(sizeHint()));
}

// Takes every column of the table, so the report "Bodegas" can use a column of BODEGA without a
// change here.
QString Tfrngbodegas::consulta() const { return QStringLiteral("select * from BODEGA order by BODE_COD"); }
