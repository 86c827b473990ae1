/*
 * Lists the stock entries and lets the user consult, annul or delete the one in focus. A search
 * goes from the controls through consulta_actual and compone, which build the statement with its
 * parameters, to abra, which loads CBusccomp; the grid shows that set through OrdenEntradas, so
 * rows are translated between the two orders. Activation runs the same search with the newest
 * entries first and returns to the entry that was in focus. Annulling passes through anule, the
 * reason panel when the company asks for it, and anula_documento, whose result tells the callers
 * whether to read the list again.
 */
#include "stock/buscentrada.h"

#include "parties/comunes.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"
#include "stock/dminv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kBuscTipoEntrada = 11;
const QString kBuscInventario = QStringLiteral("INVENTARIO");

// The columns of "Buscar por ", by choice: the only text of the search that enters the statement.
const char *const kBuscColumnas[] = {"e.ENTR_NUMERO", "e.ENTR_CONC", "e.ENTR_NOMTERC", "e.ENTR_REFER"};

// The longest text searched: the widest column searched.
constexpr int kBuscLargoTexto = 60;
// What the reason of an annulment may hold: the audit row's reason column.
constexpr int kBuscLargoRazon = 250;

const QString kBuscSelect = QStringLiteral(
    "select e.ENTR_ID, e.PREF_PRE, e.ENTR_NUMERO, e.ENTR_FECHA, e.ENTR_CONC, e.ENTR_REFER, e.ENTR_NOMTERC, e.BODE_COD, "
    "e.ENTR_ANULADO from ENTRADAS e where e.ENTR_ID > 0");

}  // namespace

// The set is made before the controls, which bind the grid to it and declare its fields, and the
// settings come after, because the search timeout is applied to a grid that must already exist.
Tfbuscentrada::Tfbuscentrada(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfbuscentrada"));
    setWindowTitle(QStringLiteral("Búsqueda de entradas de mercancía"));
    resize(1000, 560);

    CBusccomp = terceros_comun::conjunto_lectura(this, "CBusccomp", QStringLiteral("QBuscentrada"));
    cree_controles();
    if (fdm) {
        GrEntradas->setSearchTimeout(fdm->duracion_busquedas);
        // Both settings must say SI for the annulment of an entry to reach its copy in the other
        // company; with one SI and one NO, replicar_ is false and anula_documento stops at this
        // company's entry.
        replicar_ = fdm->configuracion(kBuscInventario, QStringLiteral("EXISTENCIAS"),
                                       QStringLiteral("REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS")) ==
                        QLatin1String("SI") &&
                    fdm->configuracion(kBuscInventario, QStringLiteral("EXISTENCIAS"),
                                       QStringLiteral("REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO")) ==
                        QLatin1String("SI");
    }
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfbuscentrada::~Tfbuscentrada() = default;

void Tfbuscentrada::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    auto *fila = new QHBoxLayout;
    auto *lb = new QLabel(QStringLiteral("Texto a buscar:"), this);
    EdBuscar = terceros_comun::caja_busqueda(this, kBuscLargoTexto);
    lb->setBuddy(EdBuscar);
    auto *columnaTexto = new QVBoxLayout;
    auto *filaTexto = new QHBoxLayout;
    filaTexto->addWidget(lb);
    filaTexto->addWidget(EdBuscar, 1);
    columnaTexto->addLayout(filaTexto);
    CbCualquierPosicion = terceros_comun::casilla(QStringLiteral("Buscar en &cualquier posición"), this, "CbCualquierPosicion");
    CbCualquierPosicion->setChecked(true);
    CbFiltros = terceros_comun::casilla(QStringLiteral("Habilitar filtros"), this, "CbFiltros");
    auto *filaCasillas = new QHBoxLayout;
    filaCasillas->addWidget(CbCualquierPosicion);
    filaCasillas->addWidget(CbFiltros);
    filaCasillas->addStretch();
    columnaTexto->addLayout(filaCasillas);
    fila->addLayout(columnaTexto, 1);

    // The four choices in two columns; the third party is chosen at first.
    auto *grupo = new QGroupBox(QStringLiteral("Buscar por "), this);
    grupo->setObjectName(QStringLiteral("RgBuscar"));
    auto *capaGrupo = new QGridLayout(grupo);
    capaGrupo->setContentsMargins(6, 2, 6, 2);
    RgBuscar = new QButtonGroup(this);
    const QStringList opciones = {QStringLiteral("&Número"), QStringLiteral("Conce&pto"), QStringLiteral("&Tercero"),
                                  QStringLiteral("&Referencia")};
    // The index is both the button id and the position in kBuscColumnas, so captions and columns
    // must keep the same order. Options 0 and 1 fall in the first column, 2 and 3 in the second,
    // which puts the third party (2) at row 0, column 1.
    for (int i = 0; i < opciones.size(); ++i) {
        auto *r = new QRadioButton(opciones[i], grupo);
        r->setObjectName(QStringLiteral("RbBuscar%1").arg(i));
        RgBuscar->addButton(r, i);
        capaGrupo->addWidget(r, i % 2, i / 2);
    }
    RgBuscar->button(Tercero)->setChecked(true);
    fila->addWidget(grupo);
    BtBuscar = terceros_comun::boton_buscar(this);
    fila->addWidget(BtBuscar, 0, Qt::AlignTop);
    capa->addLayout(fila);

    struct Campo {
        const char *nombre;
        db::FieldType tipo;
        int largo;
        const char *titulo;
    };
    const Campo campos[] = {{"ENTR_ID", db::FieldType::Integer, 0, "Id"},
                            {"PREF_PRE", db::FieldType::Text, 4, "Prefijo"},
                            {"ENTR_NUMERO", db::FieldType::Text, 6, "Número"},
                            {"ENTR_FECHA", db::FieldType::Date, 0, "Fecha"},
                            {"ENTR_CONC", db::FieldType::Text, 60, "Concepto"},
                            {"ENTR_REFER", db::FieldType::Text, 30, "Referencia"},
                            {"ENTR_NOMTERC", db::FieldType::Text, 60, "Tercero"},
                            {"BODE_COD", db::FieldType::Text, 2, "Bod."},
                            {"ENTR_ANULADO", db::FieldType::Text, 1, "Anul."}};
    for (const Campo &c : campos)
        CBusccomp->addField(QString::fromLatin1(c.nombre), c.tipo, c.largo).displayName = QString::fromUtf8(c.titulo);
    // Hidden from the user but still in the set, because id_actual reads it and ubique locates a
    // row by it.
    CBusccomp->setFieldVisible(QStringLiteral("ENTR_ID"), false);

    OrdenEntradas = new OrdenRejilla(this);
    OrdenEntradas->setSourceModel(CBusccomp);
    GrEntradas = terceros_comun::rejilla_lista(this, "GrEntradas", OrdenEntradas, QStringLiteral("BuscEntrMerc"),
                                               QStringLiteral("Búsqueda de entradas de mercancía"));
    GrEntradas->setStretchColumn(QStringLiteral("ENTR_CONC"));
    GrEntradas->setEnterMovesToNextCell(true);
    GrEntradas->setCheckColumn(QStringLiteral("ENTR_ANULADO"));
    connect(GrEntradas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenEntradas->ordenePorColumna(columna, false); });
    connect(GrEntradas, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { consulte(); });
    FiltrosEntradas = new FilaFiltros(GrEntradas, OrdenEntradas, this);
    FiltrosEntradas->setObjectName(QStringLiteral("FiltrosEntradas"));
    capa->addWidget(FiltrosEntradas);
    capa->addWidget(GrEntradas, 1);

    // Why the document is annulled, asked when the company wants to know.
    PnRazon = new QGroupBox(this);
    PnRazon->setObjectName(QStringLiteral("PnRazon"));
    auto *capaRazon = new QHBoxLayout(PnRazon);
    auto *lbRazon = new QLabel(QStringLiteral("Indique la razon por la cual está anulando este documento :"), PnRazon);
    EdRazon = new QLineEdit(PnRazon);
    EdRazon->setObjectName(QStringLiteral("EdRazon"));
    EdRazon->setMaxLength(kBuscLargoRazon);
    lbRazon->setBuddy(EdRazon);
    BtContinuar = terceros_comun::boton(QStringLiteral("F5:Continuar"), PnRazon, "BtContinuar");
    capaRazon->addWidget(lbRazon);
    capaRazon->addWidget(EdRazon, 1);
    capaRazon->addWidget(BtContinuar);
    PnRazon->hide();
    capa->addWidget(PnRazon);

    auto *teclas = new QHBoxLayout;
    BtConsultar = terceros_comun::boton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtAnular = terceros_comun::boton(QStringLiteral("F3: Anular"), this, "BtAnular");
    BtSalir = terceros_comun::boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    teclas->addStretch();
    for (QPushButton *b : {BtConsultar, BtAnular, BtSalir})
        teclas->addWidget(b);
    capa->addLayout(teclas);
    RegistroPantallas::instancia().enlace(BtConsultar, QStringLiteral("Tfedtentrada"));

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosEntradas->muestre(si); });
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtAnular, &QPushButton::clicked, this, [this] { anule(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_anulacion(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- the statement -------------------------------------------------------------------------------

QString Tfbuscentrada::patron_contiene(const QString &texto)
{
    // The backslash is doubled first: done last, it would also double the ones put before % and _,
    // and these would become wildcards again. The text 5%_a becomes %5\%\_a%, which finds those
    // four characters as typed anywhere in the column.
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// Builds the statement from its arguments alone. Names and values are added in pairs, at the same
// position of both lists, since abra sets them by index.
Tfbuscentrada::Consulta Tfbuscentrada::compone(int agencia, int columna, const QString &texto, bool cualquierPosicion,
                                               bool reciente)
{
    Consulta c;
    c.sql = kBuscSelect;
    // A user of a branch sees the entries whose prefix is of that branch (or of every branch, 0).
    if (agencia != 0) {
        c.sql += QStringLiteral(" and exists (select 1 from PREFIJOS p where p.TIDO_COD = 11 and p.PREF_PRE = e.PREF_PRE "
                                "and p.SUCU_ID in (:AGENCIA, 0))");
        c.nombres << QStringLiteral("AGENCIA");
        c.valores << agencia;
    }
    // A column outside 0 to 3 falls back to the third party, so the index stays inside the four
    // columns: 7 or -1 gives e.ENTR_NOMTERC.
    const QString campo = QString::fromLatin1(kBuscColumnas[columna >= 0 && columna < 4 ? columna : int(Tercero)]);
    // At most 60 characters pass. Even if each had to be escaped, the pattern would take 2 x 60 +
    // 2 = 122, well within the varchar(250) of the cast.
    const QString valor = texto.left(kBuscLargoTexto);
    // The search columns compare without regard to case or accents (their domain, or the collation
    // given here to the number); the text is a parameter wide enough for any pattern of it, given
    // the same collation (a cast alone would compare in the plain order of the character set).
    const QString comparado = columna == Numero ? campo + QStringLiteral(" collate WIN1252_CI_AI") : campo;
    if (!valor.isEmpty()) {
        if (cualquierPosicion) {
            c.sql += QStringLiteral(" and ") + comparado + QStringLiteral(" like cast(:TEXTO as varchar(250)) collate WIN1252_CI_AI escape '\\'");
            c.nombres << QStringLiteral("TEXTO");
            c.valores << patron_contiene(valor);
        } else {
            // Not a prefix match: the entries from the text onwards qualify, so M brings MESA and
            // also SILLA, but not BANCO.
            c.sql += QStringLiteral(" and ") + comparado + QStringLiteral(" >= cast(:TEXTO as varchar(250)) collate WIN1252_CI_AI");
            c.nombres << QStringLiteral("TEXTO");
            c.valores << valor;
        }
    }
    // The recent order serves activation, where the newest entry should come up first; a search
    // sorts by the column searched instead. ENTR_ID settles ties in both, so equal dates or names
    // keep a fixed order.
    if (reciente)
        c.sql += QStringLiteral(" order by e.ENTR_FECHA desc, e.ENTR_ID desc");
    else
        c.sql += QStringLiteral(" order by ") + comparado + QStringLiteral(", e.ENTR_ID");
    return c;
}

Tfbuscentrada::Consulta Tfbuscentrada::consulta_actual(bool reciente) const
{
    const int columna = RgBuscar->checkedId() < 0 ? int(Tercero) : RgBuscar->checkedId();
    return compone(fdm ? fdm->agencia_usuario : 0, columna, EdBuscar->text(), CbCualquierPosicion->isChecked(), reciente);
}

void Tfbuscentrada::abra(const Consulta &consulta)
{
    // The set is closed before its statement changes, and old parameters are cleared because the
    // next statement may have fewer: with branch and text there are two, for a user of branch 0
    // and an empty text none.
    CBusccomp->close();
    CBusccomp->setCommandText(consulta.sql);
    CBusccomp->clearParams();
    for (int i = 0; i < consulta.valores.size(); ++i)
        CBusccomp->setParam(consulta.nombres[i], consulta.valores[i]);
    CBusccomp->open();
    if (FiltrosEntradas->isVisible())
        FiltrosEntradas->reconstruya();
}

void Tfbuscentrada::busque()
{
    // An order left by a click on a header would hide the order of the statement, so it is cleared
    // first.
    OrdenEntradas->setClaves({});
    abra(consulta_actual(false));
    GrEntradas->setFocus();
    // The focus goes to the first visible column, because ENTR_ID is hidden; the default 0 covers
    // a grid with no visible column.
    if (OrdenEntradas->rowCount() > 0)
        GrEntradas->setCurrentIndex(OrdenEntradas->index(0, GrEntradas->visibleColumns().value(0, 0)));
}

void Tfbuscentrada::activar()
{
    if (!isVisible())
        return;
    // Taken before abra, which closes the set and loses the row in focus. If the entry is no
    // longer in the list, ubique fails and the first row is chosen.
    const qint64 id = id_actual();
    abra(consulta_actual(true));
    if (!ubique(id) && OrdenEntradas->rowCount() > 0)
        GrEntradas->setCurrentIndex(OrdenEntradas->index(0, GrEntradas->visibleColumns().value(0, 0)));
}

// --- rows ----------------------------------------------------------------------------------------

qint64 Tfbuscentrada::id_actual() const
{
    // With the set closed there is no entry, and 0 says so; callers treat an id of 0 or less as
    // nothing to act on.
    if (!CBusccomp->isActive())
        return 0;
    return terceros_comun::valor_actual(GrEntradas, OrdenEntradas, CBusccomp, "ENTR_ID").toLongLong();
}

bool Tfbuscentrada::ubique(qint64 id)
{
    if (id <= 0 || !CBusccomp->isActive() || !CBusccomp->locate(QStringLiteral("ENTR_ID"), id))
        return false;
    // The row in the set is not the row in the grid once it is sorted or filtered: row 5 of the
    // set may be row 0 on screen. An entry hidden by a filter has no index there, and the answer
    // is false.
    const QModelIndex destino = OrdenEntradas->mapFromSource(CBusccomp->index(CBusccomp->currentRow(), 0));
    if (!destino.isValid())
        return false;
    GrEntradas->setCurrentIndex(OrdenEntradas->index(destino.row(), GrEntradas->visibleColumns().value(0, 0)));
    GrEntradas->scrollTo(GrEntradas->currentIndex());
    return true;
}

// isHidden looks at the panel's own state, so the answer holds even while the whole screen is not
// shown, when isVisible would say false.
bool Tfbuscentrada::panel_razon_visible() const { return !PnRazon->isHidden(); }

void Tfbuscentrada::muestre_razon(bool visible)
{
    PnRazon->setVisible(visible);
    if (visible)
        EdRazon->setFocus();
    else
        GrEntradas->setFocus();
}

// --- consulting ----------------------------------------------------------------------------------

void Tfbuscentrada::consulte()
{
    const qint64 id = id_actual();
    if (id <= 0 || !RegistroPantallas::instancia().existe(QStringLiteral("Tfedtentrada")))
        return;
    if (fdmInv)
        fdmInv->id_entrada = QString::number(id);
    abra_pantalla(QStringLiteral("Tfedtentrada"));
}

// --- annulling -----------------------------------------------------------------------------------

void Tfbuscentrada::anule()
{
    if (fdm && !fdm->valide_acceso(kBuscInventario, 12)) {
        ui::dialogs().information(kAccesoNoPermitido);
        leave();
        return;
    }
    // Decides between two ways: without control of reasons the entry is annulled at once after the
    // confirmation; with it, this method ends after opening the panel and continue_anulacion takes
    // over from F5 or its button.
    razones_ = fdm && fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                         QStringLiteral("ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS")) ==
                          QLatin1String("SI");
    if (!razones_) {
        if (anula_documento() != Operacion::Ninguna)
            activar();
        return;
    }
    EdRazon->clear();
    muestre_razon(true);
}

void Tfbuscentrada::continue_anulacion()
{
    if (!panel_razon_visible())
        return;
    const QString razon = EdRazon->text().trimmed();
    // Blanks alone count as no reason. The panel closes after the message, and the user starts
    // again from F3.
    if (razon.isEmpty()) {
        ui::dialogs().information(
            QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
        muestre_razon(false);
        return;
    }
    // The reason goes with the annulment or the deletion, in its transaction: a declined
    // confirmation writes nothing, and an earlier reason of the entry stays as it was.
    if (anula_documento(razon) != Operacion::Ninguna)
        activar();
    // Runs after a declined confirmation or a failure too, so a reason typed for one entry is not
    // carried over to the next.
    EdRazon->clear();
    muestre_razon(false);
}

// Annuls or deletes the entry in focus, depending on its mark: N is annulled, anything else is
// deleted, and the deletion is for administrators. The result tells which of the two was
// committed; Ninguna is returned when neither was.
Tfbuscentrada::Operacion Tfbuscentrada::anula_documento(const QString &razon)
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdm)
        return Operacion::Ninguna;
    const QString anulado = terceros_comun::valor_actual(GrEntradas, OrdenEntradas, CBusccomp, "ENTR_ANULADO");
    // Prefix and number are joined without their padding for the question: "A   " and "000123"
    // read A000123.
    const QString documento = terceros_comun::valor_actual(GrEntradas, OrdenEntradas, CBusccomp, "PREF_PRE").trimmed() +
                              terceros_comun::valor_actual(GrEntradas, OrdenEntradas, CBusccomp, "ENTR_NUMERO").trimmed();
    const bool borrar = anulado != QLatin1String("N");
    if (borrar && !fdm->usuario_administrador)
        return Operacion::Ninguna;
    const QString pregunta = borrar ? QStringLiteral("Esta seguro de eliminar completamente la entrada ")
                                    : QStringLiteral("Esta seguro de anular la entrada ");
    if (ui::dialogs().question(pregunta + documento + u'?') != ui::Answer::Yes)
        return Operacion::Ninguna;

    try {
        db::Transaction tr(fdm->Velquor);
        // Only the entry in the state the list showed: one annulled or deleted meanwhile by another
        // user is left alone (the list read again shows it).
        db::Statement cambio(tr, borrar ? QStringLiteral("delete from ENTRADAS where ENTR_ID = ? and ENTR_ANULADO <> 'N'")
                                        : QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S', ENTR_USUARIO = ? "
                                                         "where ENTR_ID = ? and ENTR_ANULADO = 'N'"));
        if (borrar)
            cambio.bindAll({id});
        else
            cambio.bindAll({fdm->usuario_actual, id});
        cambio.execute();
        // Zero rows mean the state changed since the list was read. The list is refreshed here
        // because the callers do so only when the result is not Ninguna.
        if (cambio.affectedRows() != 1) {
            tr.rollback();
            activar();
            return Operacion::Ninguna;
        }
        // The reason is empty when the company does not ask for one, and then no audit row is
        // requested. D marks a deletion and A an annulment.
        if (!razon.isEmpty()) {
            db::Statement motivo(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, ?, ?, ?"));
            motivo.bindAll({kBuscTipoEntrada, id, borrar ? QStringLiteral("D") : QStringLiteral("A"), razon, QVariant()});
            motivo.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Operacion::Ninguna;
    }
    borrado_ = borrar;
    if (borrar)
        return Operacion::Borrada;
    // The copy is dealt with after the commit, so trouble there leaves the entry annulled. A
    // deletion has returned before this point and does not touch the copy.
    if (replicar_)
        anule_copia(id);
    return Operacion::Anulada;
}

// Reads the entry and passes what was read to anule_replica. A failed read is reported and not
// passed on, since the annulment is already committed; an empty header means there is nothing to
// annul.
void Tfbuscentrada::anule_copia(qint64 id)
{
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    TReplicador::Documento doc;
    try {
        doc = replicador.lea_documento(u'E', false, id, QStringLiteral("Ent No."));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (doc.encabezado.isEmpty())
        return;
    TReplicador::muestre(replicador.anule_replica(doc));
}

// --- keys ----------------------------------------------------------------------------------------

bool Tfbuscentrada::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        // Outside the reason panel F5 is reported as not handled, because there is no annulment to
        // continue.
        if (!panel_razon_visible())
            return false;
        continue_anulacion();
        return true;
    case Qt::Key_F4:
        consulte();
        return true;
    case Qt::Key_F3:
        anule();
        return true;
    default:
        return false;
    }
}

bool Tfbuscentrada::shortcutKey(QKeyEvent *event)
{
    return terceros_comun::atajo_busqueda(event, EdBuscar);
}

void Tfbuscentrada::leave()
{
    // Leaving goes in steps: with the panel open it discards the reason and returns to the list;
    // the next call leaves the screen.
    if (panel_razon_visible()) {
        EdRazon->clear();
        muestre_razon(false);
        return;
    }
    ui::ScreenBase::leave();
}
