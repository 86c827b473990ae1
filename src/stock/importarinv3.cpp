/*
 * Lets the user adjust which column holds each datum, then runs the import and shows its progress.
 * The constructor reads the settings and loads the map of the kind chosen into TMapa, which the
 * grid shows through a sorting proxy. importe gathers the earlier steps' choices, these settings
 * and the map, and runs Importador::ejecute in the same call. While that runs, the cancelar
 * callback processes events, so keys, buttons and the close box can call back into this object;
 * importando_ and cancelar_ govern what those calls may do.
 */
#include "stock/importarinv3.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"
#include "stock/importarinv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <exception>

namespace {
const QString kModulo = QStringLiteral("INVENTARIO");
const QString kCategoria = QStringLiteral("ARTICULOS");
}

Tfimportarinv3::Tfimportarinv3(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("fimportarinv3"));
    setWindowTitle(QStringLiteral("Importación de datos inventario 3/3"));
    setFixedSize(405, 465);

    LbTitulo = importacion::titulo_paso(this, 3);
    LbColumnas = new QLabel(QStringLiteral("En frente de cada data indique la columna en que se encuentra:"), this);
    LbColumnas->setObjectName(QStringLiteral("LbColumnas"));

    // The map of the kind chosen, in memory: the user's changes are for this import only.
    TMapa = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TMapa"), this);
    TMapa->setObjectName(QStringLiteral("TMapa"));
    // DATO is the datum's key and goes back to the importer in importe; NOMBRE is only the text
    // shown for it.
    TMapa->addField(QStringLiteral("DATO"), db::FieldType::Text, 60).visible = false;
    TMapa->addField(QStringLiteral("NOMBRE"), db::FieldType::Text, 60);
    TMapa->addField(QStringLiteral("COLUMNA"), db::FieldType::Integer);
    TMapa->addField(QStringLiteral("ANCHO"), db::FieldType::Integer);
    TMapa->addField(QStringLiteral("IMPORTAR"), db::FieldType::Text, 2);
    TMapa->setDisplayName(QStringLiteral("NOMBRE"), QStringLiteral("Dato"));
    TMapa->setDisplayName(QStringLiteral("COLUMNA"), QStringLiteral("Columna"));
    TMapa->setDisplayName(QStringLiteral("ANCHO"), QStringLiteral("Ancho"));
    TMapa->setDisplayName(QStringLiteral("IMPORTAR"), QStringLiteral("Importar"));
    // With these two read-only, the user can change just the column and whether the datum is
    // imported.
    TMapa->setFieldReadOnly(QStringLiteral("NOMBRE"));
    TMapa->setFieldReadOnly(QStringLiteral("ANCHO"));
    TMapa->createDataSet();
    // Shown by column: a row whose column the user changed goes to its place once it is posted.
    auto *orden = new QSortFilterProxyModel(this);
    // Left on, the proxy could move a row while it is still being edited; the sort is asked for on
    // the return to Browse instead.
    orden->setDynamicSortFilter(false);
    orden->setSourceModel(TMapa);
    connect(TMapa, &db::ClientDataSet::stateChanged, this, [this, orden](db::ClientDataSet::State estado) {
        if (estado == db::ClientDataSet::Browse)
            orden->sort(TMapa->columnOfField(QStringLiteral("COLUMNA")), Qt::AscendingOrder);
    });
    GrMapa = new ui::DataGrid(this);
    GrMapa->setObjectName(QStringLiteral("GrMapa"));
    GrMapa->setModel(orden);

    LbProgreso = new QLabel(QStringLiteral("Progeso:"), this);
    LbProgreso->setObjectName(QStringLiteral("LbProgreso"));
    PbProgreso = new QProgressBar(this);
    PbProgreso->setObjectName(QStringLiteral("PbProgreso"));
    PbProgreso->setRange(0, 100);
    PbProgreso->setValue(0);
    LbActual = new QLabel(QStringLiteral("Actual:"), this);
    LbActual->setObjectName(QStringLiteral("LbActual"));
    EdActual = new QLineEdit(this);
    EdActual->setObjectName(QStringLiteral("EdActual"));
    EdActual->setReadOnly(true);
    EdActual->setFocusPolicy(Qt::NoFocus);
    auto *progreso = new QHBoxLayout;
    progreso->addWidget(LbProgreso);
    progreso->addWidget(PbProgreso, 1);
    auto *actual = new QHBoxLayout;
    actual->addWidget(LbActual);
    actual->addWidget(EdActual, 1);

    BtImportar = new QPushButton(QStringLiteral("F2:Importar"), this);
    BtImportar->setObjectName(QStringLiteral("BtImportar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtImportar, BtCancelar})
        b->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtImportar);
    botones->addWidget(BtCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(LbTitulo);
    principal->addWidget(LbColumnas);
    principal->addWidget(GrMapa, 1);
    principal->addLayout(progreso);
    principal->addLayout(actual);
    principal->addLayout(botones);

    connect(BtImportar, &QPushButton::clicked, this, &Tfimportarinv3::importe);
    connect(BtCancelar, &QPushButton::clicked, this, &Tfimportarinv3::leave);

    // Turns false when the digits setting is refused. The constructor still finishes, and leave is
    // queued so that it runs from the event loop, once the object is complete.
    bool valido = true;
    if (fdm && fdm->Velquor.isOpen()) {
        codificacion_ = fdm->configuracion(kModulo, kCategoria, QStringLiteral("CODIFICAR CON NUMERACION CONSECUTIVA")).trimmed();
        // The digits are needed only for automatic coding; otherwise a bad setting is neither read
        // nor reported.
        if (importacion::codificacion_automatica(codificacion_)) {
            const QString digitos =
                fdm->configuracion(kModulo, kCategoria, QStringLiteral("NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO"))
                    .trimmed();
            bool ok = false;
            digitos_ = digitos.toInt(&ok);
            // "6" gives 6 and "0" passes; "-1", "6a" or an empty setting is refused.
            if (!ok || digitos_ < 0) {
                ui::dialogs().error(QStringLiteral("'%1' no es un valor entero válido").arg(digitos));
                valido = false;
            }
        }
        // Exactly "SI" turns it on; any other text, "si" among them, leaves it off.
        descripcion_corta_ =
            fdm->configuracion(QStringLiteral("FACTURACION"), kCategoria,
                               QStringLiteral("USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA")) ==
            QLatin1String("SI");
        // The opening stock is an entry: its quantities follow the documents' rule.
        if (fdm->tipo_importacion == importacion::SaldosIniciales)
            cantidades_negativas_ = fdm->configuracion(kModulo, QStringLiteral("DOCUMENTOS"),
                                                       QStringLiteral("PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS")) ==
                                    QLatin1String("SI");
        cargue_mapa();
    }
    GrMapa->setFocus();

    finishCreation();
    // A coding that cannot be applied: the step does not stay open.
    if (!valido)
        QMetaObject::invokeMethod(this, &Tfimportarinv3::leave, Qt::QueuedConnection);
}

Tfimportarinv3::~Tfimportarinv3() = default;

void Tfimportarinv3::cargue_mapa()
{
    QList<importacion::ColumnaMapa> mapa;
    try {
        mapa = importacion::lea_mapa(fdm->tipo_importacion);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    for (const importacion::ColumnaMapa &c : mapa) {
        TMapa->append();
        TMapa->setValue(QStringLiteral("DATO"), c.dato);
        const QString nombre = fdm->nombre_campo(c.dato);
        // A datum without a display name is shown by its key.
        TMapa->setValue(QStringLiteral("NOMBRE"), nombre.isEmpty() ? c.dato : nombre);
        TMapa->setValue(QStringLiteral("COLUMNA"), c.columna);
        TMapa->setValue(QStringLiteral("ANCHO"), c.ancho);
        TMapa->setValue(QStringLiteral("IMPORTAR"), QStringLiteral("SI"));
        TMapa->post();
    }
    TMapa->first();
    if (auto *orden = qobject_cast<QSortFilterProxyModel *>(GrMapa->model()))
        orden->sort(TMapa->columnOfField(QStringLiteral("COLUMNA")), Qt::AscendingOrder);
}

void Tfimportarinv3::importe()
{
    // Disabling BtImportar does not stop the F2 key, and events are processed during the import,
    // so a second F2 can arrive here while the first call is still running.
    if (importando_ || !fdm)
        return;
    // A row still being edited is posted first, so that its change counts; if the post fails,
    // nothing is imported.
    if (TMapa->state() != db::ClientDataSet::Browse && !TMapa->post())
        return;

    importacion::Opciones op;
    op.tipo = fdm->tipo_importacion;
    op.archivo = fdm->archivo_importacion;
    // Only the first character is used; with none stored the comma applies.
    op.separador = fdm->separador_importacion.isEmpty() ? ',' : fdm->separador_importacion.at(0).toLatin1();
    op.delimitador = fdm->delimitador_importacion.isEmpty() ? 0 : fdm->delimitador_importacion.at(0).toLatin1();
    // Bounded before the cast so that the result is one of the three encodings: 5 would become 2,
    // Windows1252.
    op.codificacion = static_cast<importacion::Codificacion>(qBound(0, fdm->codificacion_importacion, 2));
    op.prefijo = fdm->prefijo_importacion;
    op.numero = fdm->numero_importacion;
    op.bodega = fdm->bodega_importacion;
    op.fecha = fdm->fecha_importacion;
    op.codificacion_articulos = codificacion_;
    op.digitos = digitos_;
    op.descripcion_corta = descripcion_corta_;
    op.cantidades_negativas = cantidades_negativas_;

    QList<importacion::ColumnaMapa> mapa;
    // value() reads the current row, so the cursor is moved along. Rows not to be imported are
    // passed too, with importar false; case and outer blanks in IMPORTAR are ignored, so " si"
    // counts as "SI".
    for (int i = 0; i < TMapa->recordCount(); ++i) {
        TMapa->setCurrentRow(i);
        mapa.append({TMapa->value(QStringLiteral("DATO")).toString(), TMapa->value(QStringLiteral("COLUMNA")).toInt(),
                     TMapa->value(QStringLiteral("ANCHO")).toInt(),
                     TMapa->value(QStringLiteral("IMPORTAR")).toString().trimmed().toUpper() == QLatin1String("SI")});
    }

    importacion::Importador importador(op, mapa);
    importador.actual = [this](const QString &texto) { EdActual->setText(texto); };
    importador.avance = [this](int centesima) { PbProgreso->setValue(centesima); };
    // The screen keeps answering (the progress shows, Esc and "Esc:Cancelar" are heard) while the
    // lines are imported.
    QElapsedTimer reloj;
    reloj.start();
    // Events are processed at most once every 50 ms: at 1 ms a line, about every 50 lines. A
    // cancel heard in processEvents sets cancelar_, so this same call returns true.
    importador.cancelar = [this, &reloj] {
        if (reloj.elapsed() >= 50) {
            QApplication::processEvents();
            reloj.restart();
        }
        return cancelar_;
    };

    importando_ = true;
    // Cleared so that the cancel of an earlier run does not stop this one.
    cancelar_ = false;
    PbProgreso->setValue(0);
    GrMapa->setEnabled(false);
    BtImportar->setEnabled(false);
    // Whatever ends the import, the step is usable and closable again: nothing may leave it marked
    // as importing (Esc and the close box would only ask to cancel, forever).
    struct Fin {
        Tfimportarinv3 *p;
        ~Fin()
        {
            p->importando_ = false;
            p->GrMapa->setEnabled(true);
            p->BtImportar->setEnabled(true);
        }
    };
    // Kept when ejecute throws: the switch then shows no second message and leaves the step open.
    importacion::Importador::Resultado resultado = importacion::Importador::Resultado::Detenida;
    {
        // The inner block matters: fin must be destroyed before the switch, because close()
        // reaches closeEvent, which refuses to close while importando_ is set.
        Fin fin{this};
        // No exception leaves a key or button handler: it is shown, and the step stays open.
        try {
            resultado = importador.ejecute();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        } catch (...) {
            fdm->ENoManejada(QStringLiteral("La importación se detuvo por un error desconocido."));
        }
    }

    switch (resultado) {
    case importacion::Importador::Resultado::Terminada:
        ui::dialogs().information(QStringLiteral("Importación finalizada."));
        close();
        break;
    // The step stays open with its map as edited, so the import can be started again.
    case importacion::Importador::Resultado::Cancelada:
        ui::dialogs().information(QStringLiteral("Importación cancelada."));
        break;
    default:
        break;   // its message was shown; the step stays open
    }
}

// Only raises the flag; the import stops when it next asks cancelar. With no import running
// nothing changes.
void Tfimportarinv3::cancele()
{
    if (importando_)
        cancelar_ = true;
}

// Esc during an import only cancels it; the step is left by a later one, once importe has ended.
void Tfimportarinv3::leave()
{
    if (importando_) {
        cancele();
        return;
    }
    ui::ScreenBase::leave();
}

void Tfimportarinv3::closeEvent(QCloseEvent *event)
{
    // A running import is stopped first; the screen closes once it has.
    if (importando_) {
        cancele();
        // importe is still running further down the call stack, and its callbacks use these
        // widgets, so the window must not close under it.
        event->ignore();
        return;
    }
    ui::ScreenBase::closeEvent(event);
}

bool Tfimportarinv3::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        importe();
        return true;
    }
    return false;
}
