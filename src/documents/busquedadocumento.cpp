#include "documents/busquedadocumento.h"

#include "documents/definicion.h"
#include "documents/grabacion.h"

#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/busqueda.h"
#include "parties/comunes.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "platform/db/database.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace {

// The longest text searched: the widest column searched.
constexpr int kBuscLargoTexto = 60;
// What the reason of an annulment may hold: the audit row's reason column.
constexpr int kBuscLargoRazon = 250;

// The column of choice `columna` of "Buscar por ": the only text of the search that enters the
// statement, and it is the definition's fixed text. An unknown choice searches the number.
QString columna_busqueda(const documentos::Definicion &def, int columna)
{
    const QList<documentos::OpcionBusqueda> opciones = TBusquedaDocumento::opciones(def);
    QString nombre = columna >= 0 && columna < opciones.size() ? opciones[columna].columna : QString();
    return nombre.isEmpty() ? def.cab.numero : nombre;
}

// The table of choice `columna` in the statement: the header "e", or a table the kind joins to it.
QString alias_busqueda(const documentos::Definicion &def, int columna)
{
    const QList<documentos::OpcionBusqueda> opciones = TBusquedaDocumento::opciones(def);
    const QString alias = columna >= 0 && columna < opciones.size() && !opciones[columna].columna.isEmpty()
                              ? opciones[columna].alias
                              : QString();
    return alias.isEmpty() ? QStringLiteral("e") : alias;
}

bool muestra_columna(const documentos::Definicion &def, const QString &columna)
{
    for (const documentos::ColumnaBusqueda &c : def.columnas_busqueda)
        if (c.columna == columna)
            return true;
    return false;
}

}  // namespace

// The kind's own list columns, in their order, and after them whether the document is in effect when
// the kind stores documents without effect and does not list that column itself.
QList<documentos::ColumnaBusqueda> TBusquedaDocumento::columnas_propias(const documentos::Definicion &def)
{
    QList<documentos::ColumnaBusqueda> columnas;
    for (const documentos::ColumnaBusqueda &c : def.columnas_busqueda)
        if (!c.columna.isEmpty())
            columnas << c;
    if (!def.cab.sin_efecto.isEmpty() && !muestra_columna(def, def.cab.sin_efecto))
        columnas << documentos::ColumnaBusqueda{def.cab.sin_efecto, QString(), documentos::ColumnaBusqueda::Clase::Texto, 1};
    return columnas;
}

TBusquedaDocumento::TBusquedaDocumento(const documentos::Definicion &definicion, QWidget *parent)
    : ui::ScreenBase(parent), def(definicion)
{
    setObjectName(definicion.clase_busqueda);
    setWindowTitle(definicion.vocabulario.titulo_busqueda);
    resize(1000, 560);

    CBusccomp = terceros_comun::conjunto_lectura(this, "CBusccomp", definicion.proveedor_busqueda);
    cree_controles();
    if (fdm) {
        GrDocumentos->setSearchTimeout(fdm->duracion_busquedas);
        replicar_ = documentos::copia_de_movimientos(def);
    }
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

TBusquedaDocumento::~TBusquedaDocumento() = default;

QList<documentos::OpcionBusqueda> TBusquedaDocumento::opciones(const documentos::Definicion &def)
{
    if (!def.opciones_busqueda.isEmpty())
        return def.opciones_busqueda;
    return {{QStringLiteral("&Número"), def.cab.numero},
            {QStringLiteral("Conce&pto"), def.cab.concepto},
            {QStringLiteral("&Tercero"), def.cab.tercero},
            {QStringLiteral("&Referencia"), def.cab.referencia}};
}

int TBusquedaDocumento::opcion_inicial(const documentos::Definicion &def)
{
    if (def.opciones_busqueda.isEmpty())
        return Tercero;
    const int inicial = def.opcion_busqueda_inicial;
    return inicial >= 0 && inicial < def.opciones_busqueda.size() ? inicial : 0;
}

QDate TBusquedaDocumento::fecha_tecleada(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const QString &formato : {QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy/M/d")}) {
        const QDate fecha = QDate::fromString(t, formato);
        if (fecha.isValid())
            return fecha;
    }
    return {};
}

void TBusquedaDocumento::cree_controles()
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
    CbCualquierPosicion = terceros_comun::casilla(def.vocabulario.buscar_cualquier_posicion.isEmpty()
                                                      ? QStringLiteral("Buscar en &cualquier posición")
                                                      : def.vocabulario.buscar_cualquier_posicion,
                                                  this, "CbCualquierPosicion");
    CbCualquierPosicion->setChecked(true);
    CbFiltros = terceros_comun::casilla(QStringLiteral("Habilitar filtros"), this, "CbFiltros");
    auto *filaCasillas = new QHBoxLayout;
    filaCasillas->addWidget(CbCualquierPosicion);
    filaCasillas->addWidget(CbFiltros);
    filaCasillas->addStretch();
    columnaTexto->addLayout(filaCasillas);
    fila->addLayout(columnaTexto, 1);

    // The kind's choices in two columns (by default the family's four, the third party chosen at first).
    auto *grupo = new QGroupBox(QStringLiteral("Buscar por "), this);
    grupo->setObjectName(QStringLiteral("RgBuscar"));
    auto *capaGrupo = new QGridLayout(grupo);
    capaGrupo->setContentsMargins(6, 2, 6, 2);
    RgBuscar = new QButtonGroup(this);
    const QList<documentos::OpcionBusqueda> lista = opciones(def);
    for (int i = 0; i < lista.size(); ++i) {
        auto *r = new QRadioButton(lista[i].titulo, grupo);
        r->setObjectName(QStringLiteral("RbBuscar%1").arg(i));
        RgBuscar->addButton(r, i);
        capaGrupo->addWidget(r, i % 2, i / 2);
    }
    if (QAbstractButton *inicial = RgBuscar->button(opcion_inicial(def)))
        inicial->setChecked(true);
    fila->addWidget(grupo);
    BtBuscar = terceros_comun::boton_buscar(this);
    fila->addWidget(BtBuscar, 0, Qt::AlignTop);
    capa->addLayout(fila);

    struct Campo {
        QString nombre;
        db::FieldType tipo;
        int largo;
        QString titulo;
    };
    const auto titulo = [](const QString &delTipo, const char *comun) {
        return delTipo.isEmpty() ? QString::fromUtf8(comun) : delTipo;
    };
    // The columns the kind names, in this order; a kind with two warehouses shows both and, when its
    // deliveries are confirmed later, whether each one was.
    const Campo campos[] = {{def.cab.id, db::FieldType::Integer, 0, QStringLiteral("Id")},
                            {def.cab.prefijo, db::FieldType::Text, 4, titulo(def.vocabulario.titulo_prefijo, "Prefijo")},
                            {def.cab.numero, db::FieldType::Text, 6, QStringLiteral("Número")},
                            {def.cab.fecha, db::FieldType::Date, 0, QStringLiteral("Fecha")},
                            {def.cab.concepto, db::FieldType::Text, 60, QStringLiteral("Concepto")},
                            {def.cab.referencia, db::FieldType::Text, 30, QStringLiteral("Referencia")},
                            {def.cab.tercero, db::FieldType::Text, 60, QStringLiteral("Tercero")},
                            {def.cab.bodega, db::FieldType::Text, 2, titulo(def.vocabulario.titulo_bodega, "Bod.")},
                            {def.cab.bodega_destino, db::FieldType::Text, 2, titulo(def.vocabulario.titulo_destino, "Destino")},
                            {def.cab.confirmado, db::FieldType::Text, 1, titulo(def.vocabulario.titulo_confirmado, "Confirmado")}};
    for (const Campo &c : campos)
        if (!c.nombre.isEmpty())
            CBusccomp->addField(c.nombre, c.tipo, c.largo).displayName = c.titulo;
    // The kind's own columns, then the annulment; whether a document is in effect travels with every
    // row of a kind that stores documents without effect (shown only when the kind lists it).
    for (const documentos::ColumnaBusqueda &c : columnas_propias(def)) {
        using Clase = documentos::ColumnaBusqueda::Clase;
        const db::FieldType tipo = c.clase == Clase::Numero    ? db::FieldType::Integer
                                   : c.clase == Clase::Decimal ? db::FieldType::Decimal
                                                               : db::FieldType::Text;
        CBusccomp->addField(c.columna, tipo, c.clase == documentos::ColumnaBusqueda::Clase::Marca ? 1 : c.largo).displayName = c.titulo;
    }
    const Campo finales[] = {{def.cab.anulado, db::FieldType::Text, 1, titulo(def.vocabulario.titulo_anulado, "Anul.")},
                             {def.cab.tiporef, db::FieldType::Integer, 0, QStringLiteral("Tipo ref.")}};
    for (const Campo &c : finales)
        if (!c.nombre.isEmpty())
            CBusccomp->addField(c.nombre, c.tipo, c.largo).displayName = c.titulo;
    CBusccomp->setFieldVisible(def.cab.id, false);
    if (!def.cab.tiporef.isEmpty())
        CBusccomp->setFieldVisible(def.cab.tiporef, false);
    if (!def.cab.sin_efecto.isEmpty() && !muestra_columna(def, def.cab.sin_efecto))
        CBusccomp->setFieldVisible(def.cab.sin_efecto, false);

    OrdenDocumentos = new OrdenRejilla(this);
    OrdenDocumentos->setSourceModel(CBusccomp);
    GrDocumentos = terceros_comun::rejilla_lista(this, "GrDocumentos", OrdenDocumentos, def.vocabulario.exportacion_busqueda,
                                               def.vocabulario.titulo_busqueda);
    GrDocumentos->setStretchColumn(def.cab.concepto);
    GrDocumentos->setEnterMovesToNextCell(true);
    GrDocumentos->setCheckColumn(def.cab.anulado);
    if (!def.cab.confirmado.isEmpty())
        GrDocumentos->setCheckColumn(def.cab.confirmado);
    for (const documentos::ColumnaBusqueda &c : def.columnas_busqueda)
        if (c.clase == documentos::ColumnaBusqueda::Clase::Marca)
            GrDocumentos->setCheckColumn(c.columna, c.marcada, c.marcada == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    for (const documentos::ColumnaBusqueda &c : def.columnas_busqueda)
        if (c.clase == documentos::ColumnaBusqueda::Clase::Decimal && !c.formato.isEmpty())
            GrDocumentos->setNumberFormat(c.columna, c.formato);
    oculte_columnas();
    ordene_columnas();
    connect(GrDocumentos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenDocumentos->ordenePorColumna(columna, false); });
    connect(GrDocumentos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { doble_clic(); });
    FiltrosDocumentos = new FilaFiltros(GrDocumentos, OrdenDocumentos, this);
    FiltrosDocumentos->setObjectName(QStringLiteral("FiltrosDocumentos"));
    capa->addWidget(FiltrosDocumentos);
    capa->addWidget(GrDocumentos, 1);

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
    if (def.motivos_anulacion) {
        CbMotivo = new QComboBox(PnRazon);
        CbMotivo->setObjectName(QStringLiteral("CbMotivo"));
        CbMotivo->setMinimumContentsLength(24);
        capaRazon->addWidget(CbMotivo);
    }
    capaRazon->addWidget(lbRazon);
    capaRazon->addWidget(EdRazon, 1);
    capaRazon->addWidget(BtContinuar);
    PnRazon->hide();
    capa->addWidget(PnRazon);

    auto *teclas = new QHBoxLayout;
    fila_teclas_ = teclas;
    BtConsultar = terceros_comun::boton(QStringLiteral("F4: Consultar"), this, "BtConsultar");
    BtAnular = terceros_comun::boton(QStringLiteral("F3: Anular"), this, "BtAnular");
    BtSalir = terceros_comun::boton(QStringLiteral("Esc: Salir"), this, "BtSalir");
    teclas->addStretch();
    for (QPushButton *b : {BtConsultar, BtAnular, BtSalir})
        teclas->addWidget(b);
    capa->addLayout(teclas);
    RegistroPantallas::instancia().enlace(BtConsultar, def.clase_consulta);

    connect(BtBuscar, &QPushButton::clicked, this, [this] { busque(); });
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { busque(); });
    EdBuscar->installEventFilter(this);
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosDocumentos->muestre(si); });
    connect(BtConsultar, &QPushButton::clicked, this, [this] { consulte(); });
    connect(BtAnular, &QPushButton::clicked, this, [this] { anule(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { continue_anulacion(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// The kind's order of the list's columns: those it names, in its order, at the front of the grid;
// the rest hidden.
void TBusquedaDocumento::oculte_columnas()
{
    if (def.orden_busqueda.isEmpty())
        return;
    for (const QString &campo : CBusccomp->fieldNames())
        if (!def.orden_busqueda.contains(campo))
            CBusccomp->setFieldVisible(campo, false);
}

// Each reading of the list resets the grid's sections: the order is set again after it.
void TBusquedaDocumento::ordene_columnas()
{
    QHeaderView *titulos = GrDocumentos->horizontalHeader();
    int destino = 0;
    for (const QString &columna : def.orden_busqueda) {
        const int logica = CBusccomp->columnOfField(columna);
        if (logica < 0)
            continue;
        if (titulos->visualIndex(logica) != destino)
            titulos->moveSection(titulos->visualIndex(logica), destino);
        ++destino;
    }
}

// --- the statement -------------------------------------------------------------------------------

QString TBusquedaDocumento::patron_contiene(const QString &texto)
{
    return u'%' + busqueda::literal(texto) + u'%';
}

TBusquedaDocumento::Consulta TBusquedaDocumento::compone(const documentos::Definicion &def, int agencia, int columna,
                                                         const QString &texto, bool cualquierPosicion, bool reciente,
                                                         const Consulta &propia, const QString &orden_kind)
{
    auto e = [](const QString &c) { return documentos::columna(QStringLiteral("e"), c); };
    Consulta c;
    QStringList columnas{e(def.cab.id)};
    // (A kind without prefixes, a seller's redemption, lists none.)
    if (!def.cab.prefijo.isEmpty())
        columnas << e(def.cab.prefijo);
    columnas << e(def.cab.numero) << e(def.cab.fecha);
    for (const QString &opcional : {def.cab.concepto, def.cab.referencia, def.cab.tercero, def.cab.bodega, def.cab.bodega_destino,
                                    def.cab.confirmado})
        if (!opcional.isEmpty())
            columnas << e(opcional);
    for (const documentos::ColumnaBusqueda &propia : columnas_propias(def))
        columnas << (!propia.expresion.isEmpty()
                         ? propia.expresion + u' ' + propia.columna
                         : documentos::columna(propia.alias.isEmpty() ? QStringLiteral("e") : propia.alias, propia.columna));
    for (const QString &opcional : {def.cab.anulado, def.cab.tiporef})
        if (!opcional.isEmpty())
            columnas << e(opcional);
    // A kind listed by its procedure: the procedure keeps to the branch (its one argument) and gives
    // the rows in their order.
    const bool procedimiento = !def.procedimiento_busqueda.isEmpty();
    if (procedimiento) {
        c.sql = QStringLiteral("select %1 from %2(:AGENCIA) e").arg(columnas.join(QStringLiteral(", ")), def.procedimiento_busqueda);
        c.nombres << QStringLiteral("AGENCIA");
        c.valores << agencia;
    } else {
        c.sql = QStringLiteral("select %1 from %2 e").arg(columnas.join(QStringLiteral(", ")), def.tabla);
        if (!def.union_busqueda.isEmpty())
            c.sql += u' ' + def.union_busqueda;
    }
    c.sql += QStringLiteral(" where %1 > 0").arg(e(def.cab.id));
    // A user of a branch sees the documents whose prefix is of that branch (or of every branch, 0)
    // and, in a kind with a destination warehouse, those that enter a warehouse of that branch (or of
    // every branch) whatever their prefix.
    if (agencia != 0 && !procedimiento && !def.cab.prefijo.isEmpty()) {
        // A prefix without a branch is of every branch.
        const QString prefijo = QStringLiteral("exists (select 1 from PREFIJOS p where p.TIDO_COD = :TIPO and p.PREF_PRE = %1 "
                                               "and coalesce(p.SUCU_ID, 0) in (:AGENCIA, 0))")
                                    .arg(e(def.cab.prefijo));
        const QString bodega = def.bodega_agencia.isEmpty() ? def.cab.bodega_destino : def.bodega_agencia;
        if (bodega.isEmpty())
            c.sql += QStringLiteral(" and ") + prefijo;
        else
            c.sql += QStringLiteral(" and (%1 or exists (select 1 from BODEGA b where b.BODE_COD = %2 "
                                    "and coalesce(b.SUCU_ID, 0) in (:AGENCIA, 0)))")
                         .arg(prefijo, e(bodega));
        c.nombres << QStringLiteral("TIPO") << QStringLiteral("AGENCIA");
        c.valores << def.tipo << agencia;
    }
    if (!propia.sql.isEmpty()) {
        c.sql += QStringLiteral(" and (") + propia.sql + u')';
        c.nombres << propia.nombres;
        c.valores << propia.valores;
    }
    const QString nombre = columna_busqueda(def, columna);
    QString campo = documentos::columna(alias_busqueda(def, columna), nombre);
    // A column of whole numbers (a seller's code) is searched as the text of its digits.
    for (const documentos::ColumnaBusqueda &propia : columnas_propias(def))
        if (propia.columna == nombre && propia.clase == documentos::ColumnaBusqueda::Clase::Numero)
            campo = QStringLiteral("cast(%1 as varchar(20))").arg(campo);
    QString orden;
    if (nombre == def.cab.fecha) {
        // A date is searched by the day typed, wherever the text is looked for; text that is no date
        // finds nothing, and no text lists every document.
        orden = campo;
        if (!texto.trimmed().isEmpty()) {
            const QDate fecha = fecha_tecleada(texto);
            if (fecha.isValid()) {
                c.sql += QStringLiteral(" and ") + campo + QStringLiteral(" = :FECHA");
                c.nombres << QStringLiteral("FECHA");
                c.valores << fecha;
            } else {
                c.sql += QStringLiteral(" and 1 = 0");
            }
        }
    } else {
        // The number (and any column of no search domain) is a key of exact comparison: the search
        // gives it the collation; concept, reference and third party have it through their domain.
        const bool deDominio = nombre == def.cab.concepto || nombre == def.cab.referencia || nombre == def.cab.tercero;
        const busqueda::Cotejo cotejo = deDominio ? busqueda::Cotejo::DeLaColumna : busqueda::Cotejo::EnSentencia;
        orden = busqueda::comparado(campo, cotejo);
        const busqueda::Condicion condicion = busqueda::condicion(campo, texto, busqueda::posicion(cualquierPosicion),
                                                                  QStringLiteral("TEXTO"), cotejo, kBuscLargoTexto);
        if (!condicion.vacia()) {
            c.sql += QStringLiteral(" and ") + condicion.sql;
            c.nombres << condicion.parametro;
            c.valores << condicion.valor;
        }
    }
    if (procedimiento)
        return c;
    if (!orden_kind.isEmpty())
        c.sql += QStringLiteral(" order by ") + QString(orden_kind).replace(QStringLiteral("%1"), orden);
    else if (reciente)
        c.sql += QStringLiteral(" order by %1 desc, %2 desc").arg(e(def.cab.fecha), e(def.cab.id));
    else
        c.sql += QStringLiteral(" order by ") + orden + QStringLiteral(", ") + e(def.cab.id);
    return c;
}

TBusquedaDocumento::Consulta TBusquedaDocumento::consulta_actual(bool reciente) const
{
    const int columna = RgBuscar->checkedId() < 0 ? opcion_inicial(def) : RgBuscar->checkedId();
    return compone(def, agencia(), columna, EdBuscar->text(), CbCualquierPosicion->isChecked(), reciente,
                   condicion_propia(), orden_propio(reciente));
}

void TBusquedaDocumento::relea(bool reciente)
{
    const qint64 id = id_actual();
    abra(consulta_actual(reciente));
    if (!ubique(id) && OrdenDocumentos->rowCount() > 0)
        GrDocumentos->setCurrentIndex(OrdenDocumentos->index(0, GrDocumentos->visibleColumns().value(0, 0)));
}

void TBusquedaDocumento::abra(const Consulta &consulta)
{
    CBusccomp->close();
    CBusccomp->setCommandText(consulta.sql);
    CBusccomp->clearParams();
    for (int i = 0; i < consulta.valores.size(); ++i)
        CBusccomp->setParam(consulta.nombres[i], consulta.valores[i]);
    CBusccomp->open();
    ordene_columnas();
    if (FiltrosDocumentos->isVisible())
        FiltrosDocumentos->reconstruya();
}

void TBusquedaDocumento::busque()
{
    OrdenDocumentos->setClaves({});
    abra(consulta_actual(false));
    GrDocumentos->setFocus();
    if (OrdenDocumentos->rowCount() > 0)
        GrDocumentos->setCurrentIndex(OrdenDocumentos->index(0, GrDocumentos->visibleColumns().value(0, 0)));
}

void TBusquedaDocumento::activar()
{
    if (!isVisible())
        return;
    const qint64 id = id_actual();
    abra(consulta_actual(true));
    if (!ubique(id) && OrdenDocumentos->rowCount() > 0)
        GrDocumentos->setCurrentIndex(OrdenDocumentos->index(0, GrDocumentos->visibleColumns().value(0, 0)));
}

int TBusquedaDocumento::agencia() const { return fdm ? fdm->agencia_usuario : 0; }

// --- rows ----------------------------------------------------------------------------------------

qint64 TBusquedaDocumento::id_actual() const
{
    if (!CBusccomp->isActive())
        return 0;
    return terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp, def.cab.id.toLatin1().constData()).toLongLong();
}

QList<qint64> TBusquedaDocumento::ids_seleccionados() const
{
    QList<qint64> ids;
    QItemSelectionModel *seleccion = GrDocumentos->selectionModel();
    const int columna = CBusccomp->fieldIndex(def.cab.id);
    if (!seleccion || columna < 0 || !CBusccomp->isActive())
        return ids;
    QList<int> filas;
    for (const QModelIndex &i : seleccion->selectedRows())
        filas << i.row();
    // In the order the list shows them, top to bottom.
    std::sort(filas.begin(), filas.end());
    for (int fila : std::as_const(filas)) {
        const int fuente = OrdenDocumentos->mapToSource(OrdenDocumentos->index(fila, 0)).row();
        if (fuente < 0)
            continue;
        const qint64 id = CBusccomp->rowValues(fuente).value(columna).toLongLong();
        if (id > 0)
            ids << id;
    }
    return ids;
}

void TBusquedaDocumento::abra_cruces()
{
    const QString clase = QStringLiteral("Tfcrucesdoc");
    const qint64 id = id_actual();
    if (id <= 0 || !fdm || !RegistroPantallas::instancia().existe(clase))
        return;
    fdm->tipo_documento_consulta = QString::number(def.tipo);
    fdm->id_documento_consulta = QString::number(id);
    abra_pantalla(clase);
}

void TBusquedaDocumento::tome_modo_seleccion()
{
    if (!fdm)
        return;
    seleccion_ = fdm->modo_consulta;
    fdm->modo_consulta = false;
}

bool TBusquedaDocumento::seleccione()
{
    const qint64 id = id_actual();
    if (!seleccion_ || id <= 0 || !def.ranura)
        return false;
    def.ranura() = QString::number(id);
    close();
    return true;
}

void TBusquedaDocumento::doble_clic()
{
    if (seleccion_)
        seleccione();
    else
        consulte();
}

bool TBusquedaDocumento::ubique(qint64 id)
{
    if (id <= 0 || !CBusccomp->isActive() || !CBusccomp->locate(def.cab.id, id))
        return false;
    const QModelIndex destino = OrdenDocumentos->mapFromSource(CBusccomp->index(CBusccomp->currentRow(), 0));
    if (!destino.isValid())
        return false;
    GrDocumentos->setCurrentIndex(OrdenDocumentos->index(destino.row(), GrDocumentos->visibleColumns().value(0, 0)));
    GrDocumentos->scrollTo(GrDocumentos->currentIndex());
    return true;
}

QVariant TBusquedaDocumento::valor_fila(const QString &columna) const
{
    const QModelIndex actual = GrDocumentos->currentIndex();
    const int indice = CBusccomp->isActive() ? CBusccomp->fieldIndex(columna) : -1;
    if (!actual.isValid() || indice < 0)
        return {};
    const int fuente = OrdenDocumentos->mapToSource(actual).row();
    return fuente < 0 ? QVariant() : CBusccomp->rowValues(fuente).value(indice);
}

bool TBusquedaDocumento::panel_razon_visible() const { return !PnRazon->isHidden(); }

void TBusquedaDocumento::muestre_razon(bool visible)
{
    PnRazon->setVisible(visible);
    if (visible)
        EdRazon->setFocus();
    else
        GrDocumentos->setFocus();
}

// --- consulting ----------------------------------------------------------------------------------

void TBusquedaDocumento::consulte()
{
    const qint64 id = id_actual();
    if (id <= 0 || !RegistroPantallas::instancia().existe(def.clase_consulta))
        return;
    if (def.ranura)
        def.ranura() = QString::number(id);
    abra_pantalla(def.clase_consulta);
}

// --- annulling -----------------------------------------------------------------------------------

void TBusquedaDocumento::anule()
{
    if (fdm && !fdm->valide_acceso(def.acceso.modulo, def.acceso.anular)) {
        ui::dialogs().information(def.vocabulario.anular_no_permitido.isEmpty() ? kAccesoNoPermitido
                                                                                 : def.vocabulario.anular_no_permitido);
        leave();
        return;
    }
    // A document another document made is undone from that one: refused before any reason is asked.
    if (rechace_generado())
        return;
    // Only an administrator deletes an annulled document: for anyone else nothing happens, and no
    // reason is asked for what will not be done.
    if (fdm && id_actual() > 0 && !fdm->usuario_administrador &&
        terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp, def.cab.anulado.toLatin1().constData()) !=
            QLatin1String("N"))
        return;
    razones_ = fdm && fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                         QStringLiteral("ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS")) ==
                          QLatin1String("SI");
    if (!razones_) {
        if (anula_documento() != Operacion::Ninguna)
            activar();
        return;
    }
    EdRazon->clear();
    if (CbMotivo)
        lea_motivos();
    muestre_razon(true);
}

// The motives, read again each time the panel opens (the list may have changed), the first item
// asking for one.
void TBusquedaDocumento::lea_motivos()
{
    CbMotivo->clear();
    CbMotivo->addItem(QStringLiteral("Debe seleccionar un motivo..."), 0);
    if (!fdm)
        return;
    try {
        for (const db::Row &m : fdm->Velquor.select(QStringLiteral("select MOAN_ID, MOAN_NOM from MOTIVO_ANULACION order by MOAN_ID")))
            CbMotivo->addItem(m.text(1).trimmed(), m.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbMotivo->setCurrentIndex(0);
}

void TBusquedaDocumento::continue_anulacion()
{
    if (!panel_razon_visible())
        return;
    const QString razon = EdRazon->text().trimmed();
    const int motivo = CbMotivo ? CbMotivo->currentData().toInt() : 0;
    // A kind that asks the motive needs one; the free reason may then stay empty.
    if (CbMotivo ? motivo <= 0 : razon.isEmpty()) {
        ui::dialogs().information(
            QStringLiteral("Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."));
        muestre_razon(false);
        return;
    }
    // The reason goes with the annulment or the deletion, in its transaction: a declined
    // confirmation writes nothing, and an earlier reason of the entry stays as it was.
    if (anula_documento(razon, motivo) != Operacion::Ninguna)
        activar();
    EdRazon->clear();
    muestre_razon(false);
}

TBusquedaDocumento::Operacion TBusquedaDocumento::anula_documento(const QString &razon, int motivo)
{
    const qint64 id = id_actual();
    if (id <= 0 || !fdm)
        return Operacion::Ninguna;
    // What the kind does not let go (documents still alive on this one): told, nothing asked nor written.
    if (rechace_anulacion(id))
        return Operacion::Ninguna;
    const QString anulado = terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp, def.cab.anulado.toLatin1().constData());
    const QString documento = (def.cab.prefijo.isEmpty() ? QString()
                                                         : terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp,
                                                                                        def.cab.prefijo.toLatin1().constData())
                                                               .trimmed()) +
                              terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp, def.cab.numero.toLatin1().constData()).trimmed();
    const bool borrar = anulado != QLatin1String("N");
    // A document stored without effect (a count) was never copied to the stock company: its annulment
    // has no copy to annul there.
    const bool en_efecto = def.cab.sin_efecto.isEmpty() ||
                           terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp,
                                                        def.cab.sin_efecto.toLatin1().constData()) == def.cab.valor_en_efecto;
    if (borrar && !fdm->usuario_administrador)
        return Operacion::Ninguna;
    if (rechace_generado())
        return Operacion::Ninguna;
    const QString pregunta = borrar ? def.vocabulario.pregunta_borrar : def.vocabulario.pregunta_anular;
    // Deleting a document for good starts on "No": an Enter pressed by habit leaves it in place.
    if (ui::dialogs().question(pregunta + documento + u'?', {}, ui::Answer::Yes | ui::Answer::No,
                               borrar ? ui::Answer::No : ui::Answer::Yes) != ui::Answer::Yes)
        return Operacion::Ninguna;
    // What the kind checks or asks once the user said yes.
    if (!confirme_anulacion(id, borrar))
        return Operacion::Ninguna;

    try {
        db::Transaction tr(fdm->Velquor);
        if (escriba_cambio(tr, id, borrar) != 1) {
            tr.rollback();
            activar();
            return Operacion::Ninguna;
        }
        // On the audit row this transaction's change wrote, never on an earlier one.
        if (!razon.isEmpty() || motivo > 0) {
            db::Statement st(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA ?, ?, ?, ?, ?"));
            st.bindAll({def.tipo, id, borrar ? QStringLiteral("D") : QStringLiteral("A"), razon,
                        motivo > 0 ? QVariant(motivo) : QVariant()});
            st.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return Operacion::Ninguna;
    }
    borrado_ = borrar;
    if (borrar)
        return Operacion::Borrada;
    // Committed: what the kind undoes elsewhere, then the copy in the stock company. Neither undoes
    // the annulment; each reports (or queues) its own failure.
    try {
        despues_de_anular(id);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (replicar_ && en_efecto)
        anule_copia(id);
    return Operacion::Anulada;
}

int TBusquedaDocumento::escriba_cambio(db::Transaction &tr, qint64 id, bool borrar)
{
    // Only the document in the state the list showed: one annulled or deleted meanwhile by another
    // user is left alone (the list read again shows it).
    // (A kind whose header keeps no user, a redemption, only changes the flag.)
    const bool sin_usuario = def.cab.usuario.isEmpty();
    db::Statement cambio(tr, borrar        ? QStringLiteral("delete from %1 where %2 = ? and %3 <> 'N'").arg(def.tabla, def.cab.id, def.cab.anulado)
                             : sin_usuario ? QStringLiteral("update %1 set %3 = 'S' where %2 = ? and %3 = 'N'").arg(def.tabla, def.cab.id, def.cab.anulado)
                                           : QStringLiteral("update %1 set %3 = 'S', %4 = ? where %2 = ? and %3 = 'N'")
                                                 .arg(def.tabla, def.cab.id, def.cab.anulado, def.cab.usuario));
    if (borrar || sin_usuario)
        cambio.bindAll({id});
    else
        cambio.bindAll({fdm->usuario_actual, id});
    cambio.execute();
    return int(cambio.affectedRows());
}

bool TBusquedaDocumento::rechace_generado()
{
    if (def.cab.tiporef.isEmpty() || id_actual() <= 0)
        return false;
    const int tipo =
        terceros_comun::valor_actual(GrDocumentos, OrdenDocumentos, CBusccomp, def.cab.tiporef.toLatin1().constData()).toInt();
    if (tipo == 0)
        return false;
    QString nombre;
    try {
        if (fdm)
            nombre = fdm->Velquor.selectValue(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo})
                         .toString()
                         .trimmed();
    } catch (const std::exception &e) {
        // The refusal stands without the name: nothing is annulled either way.
        if (fdm)
            fdm->ENoManejada(e);
    }
    ui::dialogs().information(QStringLiteral("Debe utilizar la opcion ") + nombre + QStringLiteral(" para borrar la ") +
                              def.vocabulario.sustantivo);
    return true;
}

void TBusquedaDocumento::anule_copia(qint64 id) { documentos::copie_documento(def, id, documentos::AccionCopia::Anule); }

// --- keys ----------------------------------------------------------------------------------------

// F5 continues an annulment while its reason panel shows; otherwise F5 and F6 are the kind's (its
// screen asks this one first and takes the keys this one leaves).
bool TBusquedaDocumento::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        if (!panel_razon_visible())
            return false;
        continue_anulacion();
        return true;
    case Qt::Key_F6:
        // While the reason is asked, nothing else starts.
        return panel_razon_visible();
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

bool TBusquedaDocumento::shortcutKey(QKeyEvent *event)
{
    return terceros_comun::atajo_busqueda(event, EdBuscar);
}

bool TBusquedaDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdBuscar && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) && k->modifiers() == Qt::NoModifier &&
            OrdenDocumentos->rowCount() > 0) {
            if (!GrDocumentos->currentIndex().isValid()) {
                const QList<int> visibles = GrDocumentos->visibleColumns();
                GrDocumentos->setCurrentIndex(OrdenDocumentos->index(0, visibles.isEmpty() ? 0 : visibles.first()));
            }
            GrDocumentos->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return ui::ScreenBase::eventFilter(watched, event);
}

void TBusquedaDocumento::leave()
{
    if (panel_razon_visible()) {
        EdRazon->clear();
        muestre_razon(false);
        return;
    }
    ui::ScreenBase::leave();
}
