/*
 * Shows what production requires of each item through one parameterised query, and prints the rows
 * the grid shows. The date, branch, family, group and check box handlers all end in compone_query,
 * which composes the statement, binds seven values and has relea_consulta refill CMovimes. Grid
 * and filter row see those rows through Orden, so a row number of CMovimes and one of the grid are
 * different things and must be mapped. Family and group codes live in the one-row record CProv,
 * branch bounds in two strings; until both bounds are known nothing is read. A refresh or date
 * change notes the current item first and looks for it again afterwards.
 */
#include "production/reqproduccion.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/listas.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/listaconsulta.h"
#include "shell/principal.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <span>

// Named apart: the area's sources may be compiled together.
namespace reqproduccion_cpp {

// The query: fixed text, every value bound (the branches as integers, the date as a date).
const char *const kConsulta =
    "select * from REQUERIMIENTOS_PRODUCCION(:AGEINI, :AGEFIN, :FECHA, :FAMINI, :FAMFIN, :GRPINI, :GRPFIN)";
// Appended directly to kConsulta, so the leading space is needed. It filters the rows the
// procedure returns; a row whose CANT is null is dropped too, since null <> 0 is not true in SQL.
const char *const kSoloConRequerimiento = " where CANT <> 0";

// The grid's columns: captions and widths in pixels (the others travel hidden for the print).
struct Columna {
    // Must match a field name of kCampos, because ponga_anchos finds the grid column by it.
    const char *campo;
    const char *titulo;
    int ancho;
};
const Columna kColumnas[] = {
    {"CODART", "Código", 100}, {"DESART", "Descripción", 300}, {"CODFAM", "Fam.", 30},   {"CODGRP", "Grp", 30},
    {"CODSUBG", "Subg", 30},   {"CODMAR", "Fabr", 30},         {"CODSUBM", "Marca", 30}, {"MINIMO", "Mínimo", 50},
    {"CANT", "Cantidad", 80},  {"UNIDAD", "Unidad", 70},
};
// The fields of CMovimes: name, type, text size and title. The last five have no title and no
// width in kColumnas; they still travel in rowValues and so reach the report.
const ColumnaConsulta kCampos[] = {
    {"CODART", db::FieldType::Text, 15, "Código"},  {"DESART", db::FieldType::Text, 60, "Descripción"},
    {"CODFAM", db::FieldType::Text, 2, "Fam."},     {"CODGRP", db::FieldType::Text, 3, "Grp"},
    {"CODSUBG", db::FieldType::Text, 3, "Subg"},    {"CODMAR", db::FieldType::Text, 3, "Fabr"},
    {"CODSUBM", db::FieldType::Text, 4, "Marca"},   {"MINIMO", db::FieldType::Decimal, 0, "Mínimo"},
    {"CANT", db::FieldType::Decimal, 0, "Cantidad"}, {"UNIDAD", db::FieldType::Text, 8, "Unidad"},
    {"NOMFAMI", db::FieldType::Text, 60, ""},       {"NOMGRUPO", db::FieldType::Text, 60, ""},
    {"NOMSUBG", db::FieldType::Text, 60, ""},       {"NOMMARC", db::FieldType::Text, 30, ""},
    {"NOMSUBM", db::FieldType::Text, 60, ""},
};

// These names serve both as fields of CProv and as parameters of kConsulta, so a renamed one has
// to change in the statement, in compone_query and in the combo table as well.
const char *const kParametros[] = {"FAMINI", "FAMFIN", "GRPINI", "GRPFIN"};

// One object for the whole program, created at the first call. It is returned by reference so that
// setVistaPrevia can replace it in place.
VistaPreviaReporte &vista_previa()
{
    static VistaPreviaReporte vista;
    return vista;
}

QComboBox *lista(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    ui::fitPopupToItems(c);
    return c;
}

}  // namespace reqproduccion_cpp


// The setting outlasts any single screen: it applies to later prints of every instance until it is
// replaced.
void Tfreqproduccion::setVistaPrevia(VistaPreviaReporte vista) { reqproduccion_cpp::vista_previa() = std::move(vista); }

// The order of the steps matters. The data sets come first because the grid and navigator are
// built on CMovimes, and llene_familias needs both the combos and the CProv record, which
// llene_grupos reads. The first query comes last, when everything it reads from exists.
Tfreqproduccion::Tfreqproduccion(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfreqproduccion"));
    setWindowTitle(QStringLiteral("Requerimientos producción"));

    // The parameter record: one row that the family and group combos edit.
    CProv = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CProv"), this);
    CProv->setObjectName(QStringLiteral("CProv"));
    for (const char *campo : reqproduccion_cpp::kParametros)
        CProv->addField(QString::fromLatin1(campo), db::FieldType::Text, 3);
    CProv->createDataSet();
    CProv->append();
    CProv->setValue(QStringLiteral("FAMINI"), QString());
    // The default upper bounds are as long as the codes themselves: kCampos gives CODFAM two
    // characters and CODGRP three.
    CProv->setValue(QStringLiteral("FAMFIN"), QStringLiteral("zz"));
    CProv->setValue(QStringLiteral("GRPINI"), QString());
    CProv->setValue(QStringLiteral("GRPFIN"), QStringLiteral("zzz"));
    CProv->post();

    CMovimes = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CMovimes"), this);
    CMovimes->setObjectName(QStringLiteral("CMovimes"));
    CMovimes->setProviderName(QStringLiteral("CMovimes"));
    CMovimes->setReadOnly(true);
    defina_columnas(*CMovimes, std::span<const ColumnaConsulta>(reqproduccion_cpp::kCampos), 4);

    cree_controles();

    // With a user branch both bounds are that branch from the start and the lists stay empty;
    // otherwise they list every branch with nothing chosen.
    if (fdm->agencia_usuario != 0) {
        // For a user of branch 3 both bounds become "3", so the query at the end of the
        // constructor already reads. The combos are disabled, which keeps agencia_elegida from
        // moving the bounds.
        agencia_desde_ = agencia_hasta_ = QString::number(fdm->agencia_usuario);
        AgeIni->setEnabled(false);
        AgeFin->setEnabled(false);
    } else {
        try {
            for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID")))
                agencias_ << qMakePair(r.value(0).toInt(), r.text(1).trimmed());
        } catch (const std::exception &e) {
            // A failed read is reported and the screen still opens; without branches to choose
            // from, the bounds stay empty and compone_query does not read.
            fdm->ENoManejada(e);
        }
        for (QComboBox *c : {AgeIni, AgeFin}) {
            for (const auto &a : std::as_const(agencias_))
                c->addItem(a.second);
            // A combo box selects its first item when it is filled. Clearing the selection keeps
            // it from showing a branch while the bound is still empty.
            c->setCurrentIndex(-1);
        }
    }
    llene_familias();

    finishCreation();
    // The whole result in one read (the print and the local order use every row).
    CMovimes->setPacketSize(0);
    // Reads at once for a user with a branch; otherwise it returns false and the grid waits for
    // both bounds.
    compone_query();
    siga_activacion(this, [this] { DBGridEh1->setFocus(); });
}

Tfreqproduccion::~Tfreqproduccion() = default;

// Signals are connected at the end, after the initial date and check marks are set, so that
// building the controls runs no query.
void Tfreqproduccion::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    auto *panel = new QGridLayout;
    panel->setVerticalSpacing(2);
    Fecini = fecha_consulta(this, "Fecini");
    const QDate hoy = db::Clock::today();
    Fecini->setDate(QDate(hoy.year(), hoy.month(), 1));
    // Gives fecha_cambiada its starting point: the first day of the current month counts as
    // already consulted.
    fecha_consultada_ = Fecini->date();
    AgeIni = reqproduccion_cpp::lista(this, "AgeIni");
    AgeFin = reqproduccion_cpp::lista(this, "AgeFin");
    FamIni = reqproduccion_cpp::lista(this, "FamIni");
    FamFin = reqproduccion_cpp::lista(this, "FamFin");
    GrpIni = reqproduccion_cpp::lista(this, "GrpIni");
    GrpFin = reqproduccion_cpp::lista(this, "GrpFin");
    auto *lbFecha = new QLabel(QStringLiteral("Fecha:"), this);
    lbFecha->setBuddy(Fecini);
    auto *lbAgencia = new QLabel(QStringLiteral("Agencia:"), this);
    lbAgencia->setBuddy(AgeIni);
    auto *lbFamilias = new QLabel(QStringLiteral("Familias:"), this);
    lbFamilias->setBuddy(FamIni);
    auto *lbGrupos = new QLabel(QStringLiteral("Grupos:"), this);
    lbGrupos->setBuddy(GrpIni);
    panel->addWidget(lbFecha, 0, 0);
    panel->addWidget(Fecini, 0, 1);
    panel->addWidget(lbAgencia, 0, 2);
    panel->addWidget(AgeIni, 0, 3);
    panel->addWidget(AgeFin, 0, 4);
    panel->addWidget(lbFamilias, 1, 0);
    panel->addWidget(FamIni, 1, 1);
    panel->addWidget(FamFin, 1, 2, 1, 2);
    panel->addWidget(lbGrupos, 2, 0);
    panel->addWidget(GrpIni, 2, 1);
    panel->addWidget(GrpFin, 2, 2, 1, 2);
    ckDifcero = new QCheckBox(QStringLiteral("Sólo con requerimiento"), this);
    ckDifcero->setObjectName(QStringLiteral("ckDifcero"));
    ckDifcero->setChecked(true);
    ckfiltro = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    ckfiltro->setObjectName(QStringLiteral("ckfiltro"));
    panel->addWidget(ckDifcero, 1, 4);
    panel->addWidget(ckfiltro, 2, 4);
    panel->setColumnStretch(3, 1);
    panel->setColumnStretch(4, 1);
    capa->addLayout(panel);

    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, CMovimes, "DBGridEh1", "Filtros");
    // Orden is the sorting and filtering model between CMovimes and the grid. The grid's indexes
    // belong to it, so selecting a row of CMovimes goes through mapFromSource.
    Orden = rejilla.orden;
    DBGridEh1 = rejilla.rejilla;
    Filtros = rejilla.filtros;
    DBGridEh1->setExportName(QStringLiteral("MoviMensu"));
    // Selected cells: the highlight with white text, the focused one with yellow text.
    DBGridEh1->setSelectionTextColours(QColor(Qt::white), QColor(Qt::yellow));
    // The Part's widths, set after each read: sizing the columns by their content on every read
    // costs more than the rows themselves on a short result.
    DBGridEh1->setAutoFitColumns(false);
    DBGridEh1->setNumberFormat(QStringLiteral("MINIMO"), QStringLiteral("#,###.00"));
    DBGridEh1->setNumberFormat(QStringLiteral("CANT"), QStringLiteral("#,###.00"));
    capa->addWidget(Filtros);
    capa->addWidget(DBGridEh1, 1);
    Navegador = new ui::DataNavigator(CMovimes, ui::DataNavigator::Moves, this);
    Navegador->setObjectName(QStringLiteral("Navegador"));

    auto *abajo = new QHBoxLayout;
    abajo->addWidget(Navegador);
    abajo->addStretch();
    SpeedButton3 = ui::keyButton(QStringLiteral("F5: Actualizar"), this, "SpeedButton3");
    // The F2 key is not this screen's: the button prints with a click or its access key.
    SpeedButton1 = ui::keyButton(QStringLiteral("F2: &Imprimir"), this, "SpeedButton1");
    abajo->addWidget(SpeedButton3);
    abajo->addWidget(SpeedButton1);
    capa->addLayout(abajo);

    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ckDifcero, &QCheckBox::toggled, this, [this] { compone_query(); });
    connect(ckfiltro, &QCheckBox::toggled, this, [this](bool on) { Filtros->muestre(on); });
    connect(Fecini, &QDateEdit::dateChanged, this, [this] { fecha_cambiada(); });
    // The activated signal fires only on a user's choice, so filling or clearing a combo from code
    // does not start a query. The bound is passed by reference and agencia_elegida writes into it.
    connect(AgeIni, &QComboBox::activated, this, [this] { agencia_elegida(AgeIni, agencia_desde_); });
    connect(AgeFin, &QComboBox::activated, this, [this] { agencia_elegida(AgeFin, agencia_hasta_); });
    // Ties each combo to its CProv field; the flag marks the two whose choice also refills the
    // group lists.
    const struct {
        QComboBox *caja;
        const char *campo;
        bool familia;
    } combos[] = {{FamIni, "FAMINI", true}, {FamFin, "FAMFIN", true}, {GrpIni, "GRPINI", false}, {GrpFin, "GRPFIN", false}};
    for (const auto &c : combos) {
        // The combo, the field name and the flag are captured by value, because this table is gone
        // once the method returns.
        connect(c.caja, &QComboBox::activated, this, [this, caja = c.caja, campo = QString::fromLatin1(c.campo), familia = c.familia] {
            // The item data holds the bare code; the visible text is the code followed by the name
            // and would not serve as a bound.
            const QString codigo = caja->currentData().toString();
            // The group lists follow the family chosen last.
            if (familia)
                llene_grupos(codigo);
            cambie_parametro(campo, codigo);
        });
    }
}

// The families are gathered before the combos are touched, so both get the same list. If the read
// fails, both lists and the group lists end up empty.
void Tfreqproduccion::llene_familias()
{
    QList<QPair<QString, QString>> familias;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD")))
            familias << qMakePair(r.text(0).trimmed(), r.text(1).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    for (QComboBox *c : {FamIni, FamFin}) {
        c->clear();
        for (const auto &f : std::as_const(familias))
            c->addItem(f.first + QStringLiteral(" ") + f.second, f.first);
        c->setCurrentIndex(-1);
    }
    // The group lists start with the groups of the first family (the family list's cursor).
    llene_grupos(familias.isEmpty() ? QString() : familias.first().first);
}

// Refills both group combos for one family; an empty code skips the query and leaves them without
// items. GRPINI and GRPFIN are only read here, so the query goes on using their codes even when
// the new list does not contain them.
void Tfreqproduccion::llene_grupos(const QString &familia)
{
    QList<QPair<QString, QString>> grupos;
    if (!familia.isEmpty()) {
        try {
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("select GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = ? order by GRIN_COD"), {familia}))
                grupos << qMakePair(r.text(0).trimmed(), r.text(1).trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    for (QComboBox *c : {GrpIni, GrpFin}) {
        // The code chosen stays shown while its family's groups list it.
        const QString elegido = parametro(c == GrpIni ? QStringLiteral("GRPINI") : QStringLiteral("GRPFIN"));
        c->clear();
        for (const auto &g : std::as_const(grupos))
            c->addItem(g.first + QStringLiteral(" ") + g.second, g.first);
        // findData gives -1 for a code that is not in the list, which leaves the combo blank. This
        // is how a default such as "zzz" shows as no choice.
        c->setCurrentIndex(c->findData(elegido));
    }
}

QString Tfreqproduccion::parametro(const QString &campo) const
{
    return CProv->value(campo).toString();
}

// Writes the one row of CProv and reads the result again; if the record refuses the edit or the
// post, no query runs. It does not move the combo or refill the group lists: the combo's handler
// does the latter before calling it.
void Tfreqproduccion::cambie_parametro(const QString &campo, const QString &valor)
{
    if (!CProv->edit())
        return;
    CProv->setValue(campo, valor);
    if (!CProv->post())
        return;
    compone_query();
}

void Tfreqproduccion::agencia_elegida(QComboBox *caja, QString &limite)
{
    // The name chosen is looked up in the branch list; a name not found leaves the bound as it was.
    const QString nombre = caja->currentText();
    for (const auto &a : std::as_const(agencias_)) {
        if (a.second == nombre) {
            // limite is the screen's own bound. With branches 1 Norte and 2 Sur, choosing Sur
            // stores "2", which compone_query later converts to an integer.
            limite = QString::number(a.first);
            break;
        }
    }
    // After the first of the two bounds is chosen this does nothing yet; the second choice brings
    // the first read.
    compone_query();
}

// The single place where the result is read. When a bound is missing it returns before changing
// anything, so the previous rows, sql_ and valores_ remain. Past that point the statement and
// values are recorded before the read, and describe the last attempt even if it fails.
bool Tfreqproduccion::compone_query()
{
    if (agencia_desde_.isEmpty() || agencia_hasta_.isEmpty())
        return false;
    sql_ = QString::fromLatin1(reqproduccion_cpp::kConsulta);
    if (ckDifcero->isChecked())
        sql_ += QString::fromLatin1(reqproduccion_cpp::kSoloConRequerimiento);
    // Recorded here as well, so that a date signal for the date just read does not repeat the
    // query.
    fecha_consultada_ = Fecini->date();
    // The order must be that of nombres below, since values and names are paired by position:
    // index 2 is the date and index 3 FAMINI.
    valores_ = {agencia_desde_.toInt(), agencia_hasta_.toInt(), fecha_consultada_, parametro(QStringLiteral("FAMINI")),
                parametro(QStringLiteral("FAMFIN")), parametro(QStringLiteral("GRPINI")), parametro(QStringLiteral("GRPFIN"))};
    // The data set is closed before its statement is replaced, and all seven parameters are set
    // before relea_consulta opens it again.
    CMovimes->close();
    CMovimes->setCommandText(sql_);
    const char *const nombres[] = {"AGEINI", "AGEFIN", "FECHA", "FAMINI", "FAMFIN", "GRPINI", "GRPFIN"};
    for (int i = 0; i < 7; ++i)
        CMovimes->setParam(QString::fromLatin1(nombres[i]), valores_[i]);
    // The outcome is kept so that the widths are set whether or not the read succeeded; callers
    // use it to decide whether to look for the previous item.
    const bool leida = relea_consulta(*CMovimes, Filtros, Orden, DBGridEh1);
    ponga_anchos();
    return leida;
}

void Tfreqproduccion::ponga_anchos()
{
    for (const reqproduccion_cpp::Columna &c : reqproduccion_cpp::kColumnas) {
        const int columna = DBGridEh1->columnOf(QString::fromLatin1(c.campo));
        // A field without a column in the grid gives a negative position and is passed over.
        if (columna >= 0)
            DBGridEh1->setColumnWidth(columna, c.ancho);
    }
}

void Tfreqproduccion::SpeedButton3Click()
{
    // Taken before the query, because the read replaces the rows the current cell points to.
    const QString codigo = articulo_actual();
    if (compone_query())
        ubique_articulo(codigo);
}

void Tfreqproduccion::fecha_cambiada()
{
    // Stops a signal that brings no new date from reading the same rows again.
    if (Fecini->date() == fecha_consultada_)
        return;
    const QString codigo = articulo_actual();
    // Set here too because compone_query returns before recording the date while a branch bound is
    // missing.
    fecha_consultada_ = Fecini->date();
    if (compone_query())
        ubique_articulo(codigo);
}

// Translates the grid's current cell, through Orden, into a row of CMovimes, the number rowValues
// expects. A closed or empty result is answered before the grid is asked.
int Tfreqproduccion::fila_actual() const
{
    if (!CMovimes->isActive() || CMovimes->isEmpty())
        return -1;
    return fila_consulta(DBGridEh1, Orden);
}

QString Tfreqproduccion::articulo_actual() const
{
    const int fila = fila_actual();
    if (fila < 0)
        return {};
    // Trimmed because ubique_articulo compares it with trimmed codes; padding on one side alone
    // would prevent a match.
    return CMovimes->rowValues(fila).value(CMovimes->fieldIndex(QStringLiteral("CODART"))).toString().trimmed();
}

// Works on the rows after a new read. It does nothing when the filter leaves no row visible.
void Tfreqproduccion::ubique_articulo(const QString &codigo)
{
    // The row of that item when it is still there, else the first row.
    if (Orden->rowCount() == 0)
        return;
    QModelIndex destino = Orden->index(0, 0);
    if (!codigo.isEmpty()) {
        const int columna = CMovimes->fieldIndex(QStringLiteral("CODART"));
        for (int fila = 0; fila < CMovimes->recordCount(); ++fila) {
            if (CMovimes->rowValues(fila).value(columna).toString().trimmed() != codigo)
                continue;
            // Only the row matters for the mapping; column 0 stands in when CODART has no column
            // in the model.
            const QModelIndex visto = Orden->mapFromSource(CMovimes->index(fila, qMax(0, CMovimes->columnOfField(QStringLiteral("CODART")))));
            // An item the filter hides has no valid index, so the first visible row is kept. If
            // the item is row 7 of CMovimes and the sort shows it third, destino becomes row 2 of
            // Orden.
            if (visto.isValid())
                destino = visto;
            break;
        }
    }
    DBGridEh1->setCurrentIndex(destino);
}

QString Tfreqproduccion::titulo() const
{
    return QStringLiteral("Req. producción ") + Fecini->date().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" Agencia:") +
           agencia_desde_ + QStringLiteral("...") + agencia_hasta_ + QStringLiteral(" Grupos:") + parametro(QStringLiteral("FAMINI")) +
           u'-' + parametro(QStringLiteral("GRPINI")) + QStringLiteral("...") + parametro(QStringLiteral("FAMFIN")) + u'-' +
           parametro(QStringLiteral("GRPFIN"));
}

bool Tfreqproduccion::SpeedButton1Click()
{
    // The rows shown (the filter row's choice), in the order the procedure gives them: by family,
    // group and subgroup, the groups of the report.
    QList<QVariantList> filas;
    if (CMovimes->isActive()) {
        // Walks CMovimes and not Orden: sorting the grid by a title would otherwise scatter the
        // rows of one report group.
        for (int fila = 0; fila < CMovimes->recordCount(); ++fila) {
            // An invalid index means that the filter row hides this record.
            if (!Orden->mapFromSource(CMovimes->index(fila, 0)).isValid())
                continue;
            filas << CMovimes->rowValues(fila);
        }
    }
    if (filas.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos para el reporte."));
        return false;
    }
    auto definicion = cargue_reporte(carpeta_reportes_inventario(), QStringLiteral("reqproduccion"));
    if (!definicion)
        return false;
    // Report and layout are held by shared pointers so that the preview can go on using them after
    // this method returns.
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("NomCia"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    r->setParameter(QStringLiteral("Tit"), titulo());
    r->setParameter(QStringLiteral("Usuario"), QStringLiteral("Impreso por:") + fdm->nombre_usuario);
    // The main window may not exist, in which case the version is left empty.
    r->setParameter(QStringLiteral("Version"), fprincipal ? fprincipal->version_sistema : QString());
    r->setParameter(QStringLiteral("Impreso"), db::Clock::now().toString(QStringLiteral("yyyy/MM/dd,HH:mm:ss")));
    // Names and values are matched by position: fieldNames and rowValues both come from CMovimes,
    // hidden name fields included.
    r->setRows(CMovimes->fieldNames(), filas);
    // Laid out whole before it shows: every page knows the number of pages.
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);
    print::ReportJob job;
    job.title = r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    muestre_en_vista_previa(job, paginas, this, nullptr, reqproduccion_cpp::vista_previa());
    return true;
}

// True tells the caller that the key was used. F2 gets false here, so pressing it does not print.
bool Tfreqproduccion::functionKey(int key)
{
    if (key == Qt::Key_F5) {
        SpeedButton3Click();
        return true;
    }
    return false;
}

bool Tfreqproduccion::shortcutKey(QKeyEvent *event)
{
    // The modifiers must be exactly Shift; F6 with any other combination goes on to the base
    // class.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::ShiftModifier) {
        const QString codigo = articulo_actual();
        if (!codigo.isEmpty()) {
            // The item code is handed over through this shared field, so it has to be set before
            // the screen opens. Without a current item nothing opens, yet the key still counts as
            // handled.
            fdm->articulo_ficha = codigo;
            abra_pantalla(QStringLiteral("Tfdatosadicart"));
        }
        return true;
    }
    return ui::ScreenBase::shortcutKey(event);
}
