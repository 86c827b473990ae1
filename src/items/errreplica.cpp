/*
 * Lists the copies still marked RPAE_OK = 'N' from a chosen date on and sends them again, one by
 * one or for the marked rows. Each way in first makes the wanted row current in CErrores, and
 * transmita_fila() then works from that dataset row, not from the grid, whose order and filters
 * belong to OrdenErrores. It picks the way of copying from the company and letter of the row,
 * reads the source data here, then opens the shared connection ConReplica. A row is deleted from
 * the queue only after its copy succeeded; any other outcome leaves it listed for a later try.
 */
#include "items/errreplica.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/statusline.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVariant>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The map is built at the first call, so a function can be registered at any moment, even during
// static initialization, before this screen exists.
QHash<QChar, FuncionReintentoOtraCompania> &reintentosOtraCompania()
{
    static QHash<QChar, FuncionReintentoOtraCompania> f;
    return f;
}

}  // namespace

void registre_reintento_otra_compania(FuncionReintentoOtraCompania funcion)
{
    // The first insert takes a copy because the second one moves `funcion` away; the order of the
    // two lines matters.
    reintentosOtraCompania().insert(u'E', funcion);
    reintentosOtraCompania().insert(u'e', std::move(funcion));
}

void registre_reintento_otra_compania(QChar letra, FuncionReintentoOtraCompania funcion)
{
    // A letter holds one function: registering it again replaces the earlier one.
    reintentosOtraCompania().insert(letra, std::move(funcion));
}

Tferrreplica::Tferrreplica(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tferrreplica"));
    setWindowTitle(QStringLiteral("Errores de replicación"));
    resize(Ancho, Alto);

    auto *capa = new QVBoxLayout(this);
    auto *fila = new QHBoxLayout;
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), this);
    DtDesde = new ui::DateBox(this);
    DtDesde->setObjectName(QStringLiteral("DtDesde"));
    DtDesde->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtDesde->setCalendarPopup(true);
    lbDesde->setBuddy(DtDesde);
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    fila->addWidget(lbDesde);
    fila->addWidget(DtDesde);
    fila->addStretch();
    fila->addWidget(CbFiltros);
    capa->addLayout(fila);

    CErrores = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CErrores"), this);
    CErrores->setObjectName(QStringLiteral("CErrores"));
    CErrores->setProviderName(QStringLiteral("QErrores"));
    CErrores->setUpdateTable(QStringLiteral("REPLICA_ARTICULO_ESTADO"));
    // These four fields together tell one row from another. clave_actual() and ubique() use the
    // same four, so a change here has to be made there too.
    CErrores->setKeyFields({QStringLiteral("RPAE_ID"), QStringLiteral("RPAE_TIPO"), QStringLiteral("RPAE_CIA"),
                            QStringLiteral("RPAE_LADO")});
    CErrores->addField(QStringLiteral("RPAE_FECHA"), db::FieldType::Date).displayName = QStringLiteral("Fecha");
    CErrores->addField(QStringLiteral("RPAE_HORA"), db::FieldType::Time).displayName = QStringLiteral("Hora");
    CErrores->addField(QStringLiteral("RPAE_SERVIDOR"), db::FieldType::Text, 255).displayName = QStringLiteral("Servidor");
    CErrores->addField(QStringLiteral("RPAE_CIA"), db::FieldType::Text, 3).displayName = QStringLiteral("Cia");
    CErrores->addField(QStringLiteral("RPAE_TIPO"), db::FieldType::Text, 1).displayName = QStringLiteral("Tipo");
    CErrores->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).displayName = QStringLiteral("Artículo");
    // The hidden columns are still needed: the id and the side are part of the key and tell
    // transmita_fila() which document to read.
    CErrores->addField(QStringLiteral("RPAE_ID"), db::FieldType::Integer).visible = false;
    CErrores->addField(QStringLiteral("RPAE_OK"), db::FieldType::Text, 1).visible = false;
    CErrores->addField(QStringLiteral("RPAE_LADO"), db::FieldType::Text, 1).visible = false;
    CErrores->setCommandText(QStringLiteral("select RPAE_FECHA, RPAE_HORA, RPAE_SERVIDOR, RPAE_CIA, RPAE_TIPO, ARTI_COD, RPAE_ID, "
                                            "RPAE_OK, RPAE_LADO from REPLICA_ARTICULO_ESTADO where RPAE_OK = 'N' and "
                                            "RPAE_FECHA >= :DESDE"));

    // The sorter stands between dataset and grid, so a grid row number is not a dataset row
    // number. Code that goes from one to the other has to pass through mapToSource() or
    // mapFromSource().
    OrdenErrores = new OrdenRejilla(this);
    OrdenErrores->setSourceModel(CErrores);
    GrErrores = new ui::DataGrid(this);
    GrErrores->setObjectName(QStringLiteral("GrErrores"));
    GrErrores->setModel(OrdenErrores);
    GrErrores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrErrores->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrErrores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GrErrores->setEnterMovesToNextCell(false);
    GrErrores->setExportName(QStringLiteral("ErroresReplicacion"));
    GrErrores->setPrintTitle(QStringLiteral("Errores de replicación"));
    GrErrores->setSearchTimeout(fdm->duracion_busquedas);
    FiltrosErrores = new FilaFiltros(GrErrores, OrdenErrores, this);
    FiltrosErrores->setObjectName(QStringLiteral("FiltrosErrores"));
    FiltrosErrores->muestre(false);
    capa->addWidget(FiltrosErrores);
    capa->addWidget(GrErrores, 1);

    NvErrores = new ui::DataNavigator(CErrores, ui::DataNavigator::Moves | ui::DataNavigator::Refresh, this);
    NvErrores->setObjectName(QStringLiteral("NvErrores"));
    capa->addWidget(NvErrores);

    auto *teclas = new QHBoxLayout;
    BtActualizar = new QPushButton(QStringLiteral("F5:Actuali&zar"), this);
    BtActualizar->setObjectName(QStringLiteral("BtActualizar"));
    BtTransmitir = new QPushButton(QStringLiteral("F2:Transmitir"), this);
    BtTransmitir->setObjectName(QStringLiteral("BtTransmitir"));
    BtMarcados = new QPushButton(QStringLiteral("Tr. Marcados"), this);
    BtMarcados->setObjectName(QStringLiteral("BtMarcados"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton *b : {BtActualizar, BtTransmitir, BtMarcados, BtSalir}) {
        // A click leaves the focus in the grid, and without auto default Enter does not press a
        // button there.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        teclas->addWidget(b);
    }
    capa->addLayout(teclas);

    connect(BtActualizar, &QPushButton::clicked, this, [this] { cargue(); });
    connect(BtTransmitir, &QPushButton::clicked, this, [this] { transmita_actual(); });
    connect(BtMarcados, &QPushButton::clicked, this, [this] { transmita_marcados(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosErrores->muestre(si); });
    connect(GrErrores->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        OrdenErrores->ordenePorColumna(columna, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });

    // Opening: the pending copies from the first day of this month.
    const QDate hoy = db::Clock::today();
    // The date is set before its signal is connected, so the first load happens once, at the end
    // of the constructor. Opened on the 17th, the list starts at the 1st of the same month.
    DtDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    connect(DtDesde, &QDateEdit::dateChanged, this, [this] { cargue(); });
    finishCreation();
    cargue();
    GrErrores->setFocus();
}

Tferrreplica::~Tferrreplica() = default;

void Tferrreplica::cargue()
{
    // The query takes DESDE when it opens, so a new date needs the dataset closed and opened
    // again. All rows are fetched at once so that sorting and filters work on the whole list.
    CErrores->close();
    CErrores->setParam(QStringLiteral("DESDE"), DtDesde->date());
    CErrores->open();
    CErrores->fetchAll();
    if (FiltrosErrores->isVisible())
        FiltrosErrores->reconstruya();
    // The count asked is that of the sorter, since filters can hide all the rows the dataset
    // holds.
    if (OrdenErrores->rowCount() > 0)
        GrErrores->setCurrentIndex(OrdenErrores->index(0, 0));
}

bool Tferrreplica::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        cargue();
        return true;
    case Qt::Key_F2:
        transmita_actual();
        return true;
    default:
        return ui::DialogBase::functionKey(key);
    }
}

Tferrreplica::Clave Tferrreplica::clave_actual() const
{
    // The values are copied out, so the key still names the row after the current row moves or
    // other rows are deleted.
    return {CErrores->value(QStringLiteral("RPAE_ID")), CErrores->value(QStringLiteral("RPAE_TIPO")),
            CErrores->value(QStringLiteral("RPAE_CIA")), CErrores->value(QStringLiteral("RPAE_LADO"))};
}

bool Tferrreplica::ubique(const Clave &clave)
{
    if (!CErrores->locate({QStringLiteral("RPAE_ID"), QStringLiteral("RPAE_TIPO"), QStringLiteral("RPAE_CIA"),
                           QStringLiteral("RPAE_LADO")},
                          {clave.id, clave.tipo, clave.cia, clave.lado})) {
        return false;
    }
    // A row hidden by a filter has no valid index here. It still counts as found, because the
    // dataset row is already current and that is what the callers work on.
    const QModelIndex i = OrdenErrores->mapFromSource(CErrores->index(CErrores->currentRow(), 0));
    if (i.isValid())
        GrErrores->setCurrentIndex(i);
    return true;
}

Tferrreplica::Envio Tferrreplica::transmita_actual()
{
    const QModelIndex actual = GrErrores->currentIndex();
    if (!actual.isValid())
        return Envio::Nada;
    // The selected grid row is carried over to the dataset first, since transmita_fila() reads
    // CErrores->currentRow().
    const QModelIndex fuente = OrdenErrores->mapToSource(actual);
    if (!fuente.isValid() || !CErrores->setCurrentRow(fuente.row()))
        return Envio::Nada;
    return transmita_fila();
}

void Tferrreplica::transmita_marcados()
{
    if (!TReplicador::maestros_activos(false))
        return;
    // The marked rows, in the order shown, taken before any of them leaves the list.
    QModelIndexList marcadas = GrErrores->selectionModel() ? GrErrores->selectionModel()->selectedRows() : QModelIndexList();
    std::sort(marcadas.begin(), marcadas.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    // Keys are kept instead of row numbers because each success deletes a row and moves those
    // below it: with rows 2, 3 and 5 marked, once row 2 is gone the other two are rows 2 and 4.
    QList<Clave> claves;
    for (const QModelIndex &m : marcadas) {
        const QModelIndex fuente = OrdenErrores->mapToSource(m);
        if (!fuente.isValid() || !CErrores->setCurrentRow(fuente.row()))
            continue;
        if (!CErrores->value(QStringLiteral("RPAE_TIPO")).toString().isEmpty())
            claves << clave_actual();
    }
    for (const Clave &c : claves) {
        // A row that has left the list since the marks were read is passed over.
        if (!ubique(c))
            continue;
        // Only Fallo ends the run. A row without connection or without a copy stays listed and the
        // next one is tried, as it may go to another server.
        if (transmita_fila() == Envio::Fallo)
            break;
    }
}

Tferrreplica::Envio Tferrreplica::transmita_fila()
{
    if (!TReplicador::maestros_activos(false) || CErrores->currentRow() < 0)
        return Envio::Nada;
    // The key is taken before the work starts, to find the same row again at the end even if the
    // current row has changed meanwhile.
    const Clave clave = clave_actual();
    const int id = CErrores->value(QStringLiteral("RPAE_ID")).toInt();
    const QString tipoTexto = CErrores->value(QStringLiteral("RPAE_TIPO")).toString();
    // An empty type becomes a null QChar, which is neither upper nor lower case and so never
    // counts as an annulment.
    const QChar tipo = tipoTexto.isEmpty() ? QChar() : tipoTexto.at(0);
    const QString referencia = CErrores->value(QStringLiteral("ARTI_COD")).toString().trimmed();
    const QString cia = CErrores->value(QStringLiteral("RPAE_CIA")).toString().trimmed();
    const QString servidor = CErrores->value(QStringLiteral("RPAE_SERVIDOR")).toString().trimmed();

    // A document written into another company of the group: the area that wrote it writes it again.
    const FuncionReintentoOtraCompania reintento = reintentosOtraCompania().value(tipo);
    // Outside INV, the letters E and e enter here even with no function registered, so they end in
    // the warning and do not fall through to the item copies below. Another letter enters only
    // when an area registered it. INV rows do not take this path.
    if (cia != QLatin1String("INV") && (tipo == u'E' || tipo == u'e' || reintento)) {
        if (!reintento) {
            fdm->mostrar_advertencia(QStringLiteral("Este registro no se transmite desde esta pantalla."));
            return Envio::SinCopia;
        }
        if (fdm->statusLine())
            fdm->statusLine()->showText(QStringLiteral("Actualizando información en la compañia ") + cia + QStringLiteral(" ..."));
        // Draws the dialog now, since the retry runs before control returns to the event loop.
        repaint();
        TReplicador::Resultado r;
        const ReintentoOtraCompania hecho = reintento(tipo, id, referencia, cia, servidor, r);
        if (fdm->statusLine())
            fdm->statusLine()->showText(QString());
        if (hecho == ReintentoOtraCompania::SinConexion) {
            ui::dialogs().information(QStringLiteral("No hay conexión con el servidor ") + servidor);
            return Envio::SinConexion;
        }
        TReplicador::muestre(r);
        // SinDocumento gives SinCopia, which lets a marked run go on; any other result short of
        // Hecho gives Fallo and stops it. The row stays listed in both cases.
        if (hecho == ReintentoOtraCompania::SinDocumento)
            return Envio::SinCopia;
        if (hecho != ReintentoOtraCompania::Hecho)
            return Envio::Fallo;
        // The row is deleted only when the key finds it again. If it is already gone the copy
        // still counts as sent.
        if (ubique(clave) && CErrores->remove())
            CErrores->applyUpdates(0);
        return Envio::Transmitida;
    }

    TReplicador rep(fdm->Velquor, fdm->ConReplica);
    // The stock company's rows keep the full path of their database; the others the server of the
    // company's installation.
    const bool documento = cia == QLatin1String("INV");
    const QString base = documento ? servidor : rep.base_maestro(servidor, cia);

    // What the row needs, read from this company before the target is touched.
    TReplicador::Copia copia;
    // One of the two is filled below: `doc` for the INV rows, `copia` for the rest. The last step
    // chooses by `documento` in the same way.
    TReplicador::Documento doc;
    bool salida = false;
    QString concepto;
    // For INV rows the case of the letter carries the operation: lower case annuls the copy, upper
    // case makes it.
    const bool anulacion = documento && tipo.isLower();
    try {
        if (documento && TReplicador::dos_lados(tipo)) {
            // A side of a document copied as two: the side the row names, read from the document.
            const QChar lado = clave.lado.toString().trimmed().isEmpty() ? QChar() : clave.lado.toString().trimmed().at(0);
            // Takes from the document the side that equals `lado`. When none does, `doc` stays as
            // it was, so an empty `encabezado` afterwards means not found.
            const auto lea_lado = [&](qint64 doc_id) {
                for (const TReplicador::Documento &d : rep.lea_lados(tipo, doc_id, QString()))
                    if (d.lado == lado)
                        doc = d;
            };
            lea_lado(id);
            // A row that could not keep its document's id (another one's row held that key) finds the
            // document by its prefix + number.
            if ((doc.encabezado.isEmpty() || doc.referencia() != referencia) && referencia.size() >= 6) {
                doc = TReplicador::Documento();
                lea_lado(fdm->Velquor
                             .selectValue(QStringLiteral("select first 1 TRAN_ID from TRASFERENCIAS where coalesce(PREF_PRE, '') = ? "
                                                         "and TRAN_NUMERO = ? and TRAN_ID > 0 order by TRAN_ID"),
                                          {referencia.left(referencia.size() - 6), referencia.right(6)})
                             .toLongLong());
            }
            if (doc.encabezado.isEmpty()) {
                // Without its side an annulment cannot tell which of the two copies to annul, so
                // it stops here like a copy whose document is missing.
                if (!anulacion || lado.isNull()) {
                    fdm->mostrar_advertencia(QStringLiteral("No se encontró el documento ") + referencia);
                    return Envio::SinCopia;
                }
                // The transfer is not in this company any more (deleted after its annulment): its side's
                // copy is still annulled, found by the id and reference the row keeps.
                doc.letra = tipo.toUpper();
                doc.tipo = 13;
                doc.id = id;
                doc.lado = lado;
                doc.salida = lado == u'S';
                doc.concepto = QStringLiteral("Traslado No.");
                // The max keeps the length from going negative, for which left() would return the
                // whole text: the reference "0012" gives an empty prefix and the number "0012".
                doc.prefijo = referencia.left(std::max<int>(0, int(referencia.size()) - 6));
                doc.numero = referencia.right(6);
            }
        } else if (documento && TReplicador::propio(tipo)) {
            // A kind copied as itself (an adjustment): by the row's id, else by its prefix + number.
            doc = rep.lea_propio(tipo, anulacion ? qint64(id) : rep.busque_propio(tipo, referencia));
            if (anulacion && (doc.encabezado.isEmpty() || doc.referencia() != referencia))
                doc = rep.lea_propio(tipo, rep.busque_propio(tipo, referencia));
            if (doc.encabezado.isEmpty()) {
                if (!anulacion) {
                    fdm->mostrar_advertencia(QStringLiteral("No se encontró el documento ") + referencia);
                    return Envio::SinCopia;
                }
                // Not in this company any more: its copy is still found there by its concept.
                doc.prefijo = referencia.left(std::max<int>(0, int(referencia.size()) - 6));
                doc.numero = referencia.right(6);
            } else if (!TReplicador::copiable(doc)) {
                // A count is never copied (nor its annulment carried over).
                fdm->mostrar_advertencia(QStringLiteral("Este registro no se transmite desde esta pantalla."));
                return Envio::SinCopia;
            }
        } else if (documento) {
            // A member whose copy is asked for again from its consultation (the purchase documents)
            // stays listed, as a letter this program does not copy.
            if (!TReplicador::miembro(tipo, salida, concepto) || !TReplicador::reintentable(tipo)) {
                fdm->mostrar_advertencia(QStringLiteral("Este registro no se transmite desde esta pantalla."));
                return Envio::SinCopia;
            }
            // `salida` goes into the search along with the letter and the reference. The reads
            // take the upper-case letter, so an annulment looks for the same kind of document as
            // its copy.
            const qint64 doc_id = anulacion ? qint64(id) : rep.busque_documento(tipo, salida, referencia);
            doc = rep.lea_documento(tipo.toUpper(), salida, doc_id, concepto);
            // An annulment row keeps its document's id unless another document's row held that key
            // (it then took one of the queue's): the document is then the one of its reference.
            if (anulacion && !doc.encabezado.isEmpty() && doc.referencia() != referencia)
                doc = rep.lea_documento(tipo.toUpper(), salida, rep.busque_documento(tipo, salida, referencia), concepto);
            if (doc.encabezado.isEmpty()) {
                // The document is not in this company any more: there is nothing to copy.
                doc.prefijo = referencia.left(std::max<int>(0, int(referencia.size()) - 6));
                doc.numero = referencia.right(6);
                if (!anulacion) {
                    fdm->mostrar_advertencia(QStringLiteral("No se encontró el documento ") + referencia);
                    return Envio::SinCopia;
                }
            }
        } else {
            // Rows of other companies that were not retried above are copied by letter: the
            // factory for the letter builds the copy from the reference. A letter without a
            // factory is refused before any connection is opened.
            const replica::FabricaCopia fabrica = replica::copia_de(tipo);
            if (!fabrica) {
                fdm->mostrar_advertencia(QStringLiteral("Este registro no se transmite desde esta pantalla."));
                return Envio::SinCopia;
            }
            copia = fabrica(fdm->Velquor, referencia);
        }
    } catch (const std::exception &e) {
        // A failed read ends here with the target still unopened, and as Fallo it also stops a
        // marked run.
        fdm->ENoManejada(e);
        return Envio::Fallo;
    }

    // The connection has to be pointed at the row's database before open(), because ConReplica is
    // shared and each row may go to a different one.
    rep.apunte_replica({base, servidor, TReplicador::Credencial::Replicacion});
    try {
        fdm->ConReplica.open();
    } catch (const std::exception &) {
        // Closed after a failed open too, so the next row starts from a closed connection.
        fdm->ConReplica.close();
        ui::dialogs().information(QStringLiteral("No hay conexión con el servidor ") + servidor);
        return Envio::SinConexion;
    }
    if (fdm->statusLine())
        fdm->statusLine()->showText(QStringLiteral("Actualizando información en la compañia ") + cia + QStringLiteral(" ..."));
    repaint();

    TReplicador::Resultado r;
    bool hecho = false;
    if (!documento)
        hecho = rep.ejecute(copia, r);
    else if (anulacion)
        hecho = rep.anule_en_destino(doc, r);
    else
        hecho = rep.copie_documento(doc, r);
    // Closed before the result is shown, so a message waiting for the user does not hold the
    // connection to the other company.
    fdm->ConReplica.close();
    if (fdm->statusLine())
        fdm->statusLine()->showText(QString());
    TReplicador::muestre(r);
    // The row is kept in the queue when the copy or annulment did not go through, and can be sent
    // again from here.
    if (!hecho)
        return Envio::Fallo;

    // Done: the row leaves the list and the queue.
    if (ubique(clave) && CErrores->remove())
        CErrores->applyUpdates(0);
    return Envio::Transmitida;
}

void registrar_pantalla_errreplica()
{
    // Only the way to build the dialog is stored under the name; the dialog itself, and its first
    // query, come when the screen is opened.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tferrreplica"), [](QWidget *parent) -> QWidget * {
        return ui::DialogBase::create<Tferrreplica>(parent);
    });
}
