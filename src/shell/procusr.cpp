/*
 * Lets a user run a selectable stored procedure of the database from a screen, with a date range
 * and up to five text values, and see, filter and save the rows it returns. The free functions
 * read the list of procedures for the current module, look a name up in the database's own
 * catalogue, find out how it takes its dates and write the select. The screen chains them in
 * genere, which fills CResultado, the dataset that the grid, the row filter and the save all
 * share. Until a run has opened that dataset there is nothing to save, and the grid stays hidden.
 */
#include "shell/procusr.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "shell/dm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The module MANTENIMIENTO gets the procedures of every module; another module gets just the rows
// whose trimmed PRUS_MODULO equals its own name. Both queries sort by name, and that order reaches
// the screen's list unchanged.
QList<ProcedimientoUsuario> procedimientos_usuario(const QString &modulo)
{
    QList<db::Row> filas;
    // The loop below reads these columns by position: 0 to 2 are code, name and procedure, 3 to 7
    // the five parameter captions, 8 the module. A column added in the middle would shift the
    // rest.
    const QString columnas = QStringLiteral("select PRUS_COD, PRUS_NOMBRE, PRUS_SP, PRUS_PARAM1, PRUS_PARAM2, PRUS_PARAM3, "
                                            "PRUS_PARAM4, PRUS_PARAM5, PRUS_MODULO from PROCEDIMIENTOS_USUARIO ");
    if (modulo.trimmed() == QLatin1String("MANTENIMIENTO"))
        filas = fdm->Velquor.select(columnas + QStringLiteral("order by PRUS_NOMBRE"));
    else
        filas = fdm->Velquor.select(columnas + QStringLiteral("where trim(PRUS_MODULO) = ? order by PRUS_NOMBRE"),
                                    {modulo.trimmed()});
    QList<ProcedimientoUsuario> lista;
    for (const db::Row &r : filas) {
        ProcedimientoUsuario p;
        p.codigo = r.value(0).toInt();
        p.nombre = r.text(1).trimmed();
        p.procedimiento = r.text(2).trimmed();
        for (int i = 0; i < 5; ++i)
            p.parametros[i] = r.text(3 + i).trimmed();
        p.modulo = r.text(8).trimmed();
        lista << p;
    }
    return lista;
}

// Returns the name exactly as the catalogue stores it, because sentencia_procedimiento quotes it
// and a quoted name is case sensitive. An empty name, or one over 31 characters, gives nullopt
// without a query, and so does a procedure that can't be selected from or that belongs to a
// package.
std::optional<QString> procedimiento_seleccionable(const QString &nombre)
{
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty() || limpio.size() > 31)
        return std::nullopt;
    // The name as written goes first, then its upper case form, since Firebird stores unquoted
    // names in capitals. "ventas_mes" therefore finds a procedure created in quotes as
    // "ventas_mes" before it falls back to VENTAS_MES.
    for (const QString &candidato : {limpio, limpio.toUpper()}) {
        const QVariant v = fdm->Velquor.selectValue(
            QStringLiteral("select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ? "
                           "and RDB$PROCEDURE_TYPE = 1 and RDB$PACKAGE_NAME is null"),
            {candidato});
        if (!v.isNull() && v.toString() == candidato)
            return candidato;
    }
    return std::nullopt;
}

// Looks at the first two input parameters, which receive the date range. The answer is true when
// each one found is a text type: VARCHAR and VARCHAR give true, VARCHAR and DATE give false. A
// procedure without input parameters gives false.
bool fechas_como_texto(const QString &nombre)
{
    // RDB$FIELD_TYPE: 14 CHAR, 37 VARCHAR, 40 CSTRING.
    const QList<db::Row> filas = fdm->Velquor.select(
        QStringLiteral("select f.RDB$FIELD_TYPE from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                       "p.RDB$FIELD_SOURCE where p.RDB$PROCEDURE_NAME = ? and p.RDB$PARAMETER_TYPE = 0 "
                       "and p.RDB$PACKAGE_NAME is null order by p.RDB$PARAMETER_NUMBER rows 2"),
        {nombre});
    if (filas.isEmpty())
        return false;
    for (const db::Row &r : filas) {
        const int tipo = r.value(0).toInt();
        if (tipo != 14 && tipo != 37 && tipo != 40)
            return false;
    }
    return true;
}

// Each parameter with a caption adds a placeholder that keeps its own number, so gaps stay gaps:
// captions in places 1 and 3 give (:DESDE, :HASTA, :P1, :P3). The procedure must declare its
// inputs in that order, the two dates first.
QString sentencia_procedimiento(const QString &nombre, const std::array<QString, 5> &parametros)
{
    QString citado = nombre;
    citado.replace(u'"', QStringLiteral("\"\""));
    QString sql = QStringLiteral("select * from \"") + citado + QStringLiteral("\"(:DESDE, :HASTA");
    for (int i = 0; i < 5; ++i)
        if (!parametros[i].isEmpty())
            sql += QStringLiteral(", :P%1").arg(i + 1);
    return sql + u')';
}

Tfprocusr::Tfprocusr(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfprocusr"));
    setWindowTitle(QStringLiteral("Procedimientos de usuario"));
    resize(760, 520);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *rejilla = new QGridLayout;
    CbProcedimiento = new QComboBox(this);
    CbProcedimiento->setObjectName(QStringLiteral("CbProcedimiento"));
    CbProcedimiento->setMinimumWidth(300);
    rejilla->addWidget(new QLabel(QStringLiteral("Procedimiento:"), this), 0, 0);
    rejilla->addWidget(CbProcedimiento, 0, 1, 1, 3);
    const QDate hoy = db::Clock::today();
    auto fecha = [this](const QDate &d, const char *nombre) {
        auto *c = new ui::DateBox(d, this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        c->setCalendarPopup(true);
        return c;
    };
    // The range starts as the whole current month; in February 2024 it runs from 2024/02/01 to
    // 2024/02/29.
    DtDesde = fecha(QDate(hoy.year(), hoy.month(), 1), "DtDesde");
    DtHasta = fecha(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()), "DtHasta");
    rejilla->addWidget(new QLabel(QStringLiteral("Desde:"), this), 1, 0);
    rejilla->addWidget(DtDesde, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 1, 2);
    rejilla->addWidget(DtHasta, 1, 3);
    for (int i = 0; i < 5; ++i) {
        LbParametro[i] = new QLabel(this);
        LbParametro[i]->setObjectName(QStringLiteral("LbParametro%1").arg(i + 1));
        EdParametro[i] = new QLineEdit(this);
        EdParametro[i]->setObjectName(QStringLiteral("EdParametro%1").arg(i + 1));
        EdParametro[i]->setMaxLength(60);
        LbParametro[i]->setBuddy(EdParametro[i]);
        // Two parameters a row, so the grid keeps its room on a small screen.
        rejilla->addWidget(LbParametro[i], 2 + i / 2, (i % 2) * 2);
        // With i = 3 the label lands in row 3, column 2 and its box in column 3; i = 4 starts row
        // 4 at column 0.
        rejilla->addWidget(EdParametro[i], 2 + i / 2, (i % 2) * 2 + 1);
    }
    capa->addLayout(rejilla);
    auto *botones = new QHBoxLayout;
    BtGenerar = new QPushButton(QStringLiteral("F5:Generar"), this);
    BtGenerar->setObjectName(QStringLiteral("BtGenerar"));
    BtGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtSalir = new QPushButton(QStringLiteral("Esc:Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    CkFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CkFiltros->setObjectName(QStringLiteral("CkFiltros"));
    botones->addWidget(BtGenerar);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSalir);
    botones->addStretch(1);
    botones->addWidget(CkFiltros);
    capa->addLayout(botones);
    PnEjecutando = new QLabel(QStringLiteral("Ejecutando procedimiento. espere un momento ..."), this);
    PnEjecutando->setObjectName(QStringLiteral("PnEjecutando"));
    PnEjecutando->setAlignment(Qt::AlignCenter);
    PnEjecutando->hide();
    capa->addWidget(PnEjecutando);
    EdFiltro = new QLineEdit(this);
    EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
    EdFiltro->setPlaceholderText(QStringLiteral("Filtrar filas que contengan ..."));
    EdFiltro->hide();
    capa->addWidget(EdFiltro);
    CResultado = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CResultado"), this);
    CResultado->setObjectName(QStringLiteral("CResultado"));
    CResultado->setProviderName(QStringLiteral("TResultado"));
    DgResultado = new ui::DataGrid(this);
    DgResultado->setObjectName(QStringLiteral("DgResultado"));
    DgResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DgResultado->setModel(CResultado);
    DgResultado->setMinimumHeight(140);
    capa->addWidget(DgResultado, 1);
    PnTotales = new ui::GridFooter(DgResultado, this);
    PnTotales->setObjectName(QStringLiteral("PnTotales"));
    PnTotales->setAutoFillBackground(true);
    QPalette paleta = PnTotales->palette();
    paleta.setColor(QPalette::Window, QColor(0xC0, 0xF0, 0xC0));
    PnTotales->setPalette(paleta);
    capa->addWidget(PnTotales);
    // The grid shows once a procedure has answered.
    DgResultado->hide();
    PnTotales->hide();
    capa->addStretch(0);

    connect(CbProcedimiento, &QComboBox::currentIndexChanged, this, [this] { cambie_procedimiento(); });
    connect(BtGenerar, &QPushButton::clicked, this, [this] { genere(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(CkFiltros, &QCheckBox::toggled, this, [this](bool si) {
        EdFiltro->setVisible(si);
        // Unticking empties the text too, or the hidden box would go on hiding rows.
        if (!si)
            EdFiltro->clear();
        filtre();
    });
    connect(EdFiltro, &QLineEdit::textChanged, this, [this] { filtre(); });

    // If the list can't be read the screen still opens, with an empty combo; genere then stops at
    // its index check.
    try {
        procedimientos_ = procedimientos_usuario(fdm->modulo_actual);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    for (const ProcedimientoUsuario &p : procedimientos_)
        CbProcedimiento->addItem(p.nombre, p.codigo);
    if (!procedimientos_.isEmpty())
        CbProcedimiento->setCurrentIndex(0);
    // Called directly because setCurrentIndex emits nothing when the index is already 0 or the
    // list is empty.
    cambie_procedimiento();
    finishCreation();
}

// The combo index doubles as the position in procedimientos_, so both must keep the same order.
// Only the captions change; values already typed stay in their boxes for the next procedure.
void Tfprocusr::cambie_procedimiento()
{
    const int i = CbProcedimiento->currentIndex();
    for (int n = 0; n < 5; ++n)
        LbParametro[n]->setText(i >= 0 && i < procedimientos_.size() ? procedimientos_[i].parametros[n] : QString());
}

// Returns true once the rows are loaded and shown, false as soon as a step fails. The first box
// must hold text whatever the procedure; the other boxes may be blank, and a captioned one is then
// bound as an empty string.
bool Tfprocusr::genere()
{
    const int i = CbProcedimiento->currentIndex();
    if (EdParametro[0]->text().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar un parámetro al procedimiento."));
        return false;
    }
    if (i < 0 || i >= procedimientos_.size())
        return false;
    const ProcedimientoUsuario &p = procedimientos_[i];
    std::optional<QString> nombre;
    try {
        nombre = procedimiento_seleccionable(p.procedimiento);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (!nombre) {
        ui::dialogs().error(QStringLiteral("El procedimiento ") + p.procedimiento +
                            QStringLiteral(" no existe en la base de datos como procedimiento de consulta."));
        return false;
    }
    // The previous run may have been another procedure with other columns and parameters, so its
    // fields and values go before the new statement is set. If a later step fails the dataset
    // stays closed, and grabe does nothing.
    CResultado->close();
    CResultado->clearFields();
    CResultado->clearParams();
    CResultado->setCommandText(sentencia_procedimiento(*nombre, p.parametros));
    bool texto = false;
    try {
        texto = fechas_como_texto(*nombre);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    const QString formato = QStringLiteral("yyyy/MM/dd");
    // A procedure that declares text receives 2024/03/01 as a string; otherwise the date itself is
    // bound.
    CResultado->setParam(QStringLiteral("DESDE"), texto ? QVariant(DtDesde->date().toString(formato)) : QVariant(DtDesde->date()));
    CResultado->setParam(QStringLiteral("HASTA"), texto ? QVariant(DtHasta->date().toString(formato)) : QVariant(DtHasta->date()));
    // This must test the same captions as sentencia_procedimiento, so that each placeholder in the
    // statement gets a value and no other is set.
    for (int n = 0; n < 5; ++n)
        if (!p.parametros[n].isEmpty())
            CResultado->setParam(QStringLiteral("P%1").arg(n + 1), EdParametro[n]->text());
    CResultado->setReadOnly(true);
    PnEjecutando->show();
    // Painted at once, because open() keeps the event loop from drawing the notice while the query
    // runs.
    PnEjecutando->repaint();
    const bool abierto = CResultado->open();
    PnEjecutando->hide();
    if (!abierto)
        return false;
    // filtre walks the rows already loaded, so all of them are fetched before it runs.
    CResultado->fetchAll();
    QStringList sumas;
    for (const db::Field &f : CResultado->fields()) {
        // The column's type alone decides: a numeric code is formatted and totalled just like an
        // amount.
        switch (f.type) {
        case db::FieldType::Text:
        case db::FieldType::TextBlob:
        case db::FieldType::Date:
            break;
        case db::FieldType::Integer:
        case db::FieldType::BigInt:
        case db::FieldType::Decimal:
        case db::FieldType::Double:
            DgResultado->setNumberFormat(f.name, QStringLiteral("#,###.00"));
            sumas << f.name;
            break;
        default:
            break;
        }
    }
    PnTotales->setSumColumns(sumas);
    DgResultado->show();
    PnTotales->show();
    DgResultado->setExportName(p.procedimiento);
    DgResultado->setPrintTitle(p.nombre);
    // Text already in the filter box applies to the new rows as well.
    filtre();
    return true;
}

// Works on the loaded rows without a new query, hiding those in which no column contains the text.
// Case is ignored, so "bod" keeps a row showing "BODEGA 1"; an empty or blank filter shows every
// row.
void Tfprocusr::filtre()
{
    const QString texto = EdFiltro->text().trimmed();
    for (int r = 0; r < CResultado->rowCount(); ++r) {
        bool muestra = texto.isEmpty();
        for (int c = 0; !muestra && c < CResultado->columnCount(); ++c)
            muestra = CResultado->data(CResultado->index(r, c)).toString().contains(texto, Qt::CaseInsensitive);
        DgResultado->setRowHidden(r, !muestra);
    }
}

// saveSelection works on the grid's selection, so the rows are selected first, which replaces what
// the user had marked.
bool Tfprocusr::grabe()
{
    if (!CResultado->isActive())
        return false;
    DgResultado->selectAllRows();
    return DgResultado->saveSelection();
}

// A key counts as handled even when genere or grabe returns false; other keys return false to the
// caller.
bool Tfprocusr::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        genere();
        return true;
    case Qt::Key_F2:
        grabe();
        return true;
    default:
        return false;
    }
}
