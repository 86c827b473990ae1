/*
 * Screen for writing a new note about a customer, with the helpers in notas_cliente that cut
 * references and build the dataset and boxes. The constructor takes the customer, starts an
 * unsaved row in TNota and fills the lists; from then on that row holds the state of the note. A
 * document reaches it by typing, or from the receivables screen, whose choice activar picks up
 * when this screen is active again; both ways end in resuelva_referencia, which writes the
 * document's fields to the row. The type, message and dates stay in their boxes until grabe copies
 * them to the row and applies it.
 */
#include "parties/notascliente.h"

#include "parties/comunes.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "receivables/dmcar.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace notas_cliente {

// The kind decides how many characters from the right are the number. "FE00001234" as FACTVENT (8)
// gives prefix "FE" and number "00001234"; "ND000123" as NOTADBCL (6) gives "ND" and "000123". A
// reference no longer than the width is all number. A kind not in kClases keeps type 0 and a width
// of 6.
Referencia corte(const QString &clase, const QString &referencia)
{
    Referencia r;
    int ancho = 6;
    for (const ClaseDocumento &c : kClases)
        if (clase == QLatin1String(c.clase)) {
            r.tipo = c.tipo;
            ancho = c.ancho;
        }
    const QString texto = referencia.trimmed();
    if (texto.size() <= ancho) {
        r.numero = texto;
    } else {
        r.numero = texto.right(ancho);
        r.prefijo = texto.left(texto.size() - ancho);
    }
    return r;
}

// The names returned must be the same as those in kClases, because activar looks the result up in
// CbClaseDoc, which is filled from that table.
QString clase_de_tipo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("31"))
        return QStringLiteral("FACTVENT");
    if (t == QLatin1String("41"))
        return QStringLiteral("NOTADBCL");
    if (t == QLatin1String("77"))
        return QStringLiteral("DEVOCHEQ");
    if (t == QLatin1String("42"))
        return QStringLiteral("NOTACRCL");
    return QStringLiteral("ANTICIPO");
}

// Each code is stored as an int in the item's data, which is what lets findData and tipo_elegido
// compare it with kTipoCartera. The list is emptied first, so without fdm it ends up empty rather
// than with old entries.
void cargue_tipos(QComboBox *lista)
{
    lista->clear();
    if (!fdm)
        return;
    try {
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("select TINO_COD, TINO_NOM from TIPO_NOTA_CLIENTE order by TINO_COD")))
            lista->addItem(r.text(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Returned closed: the caller sets the parameter ID and then opens it. The table and key named
// here are the ones its updates go to.
db::ClientDataSet *conjunto_nota(QObject *padre)
{
    auto *nota = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TNota"), padre);
    nota->setObjectName(QStringLiteral("TNota"));
    nota->setProviderName(QStringLiteral("TNotas"));
    nota->setCommandText(QStringLiteral("SELECT * FROM NOTAS_CLIENTES WHERE NOCL_ID = :ID"));
    nota->setUpdateTable(QStringLiteral("NOTAS_CLIENTES"));
    nota->setKeyFields({QStringLiteral("NOCL_ID")});
    return nota;
}

QLineEdit *caja_fija(QWidget *padre, const char *nombre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    // Read-only boxes would still be tab stops; without focus the keyboard goes straight to the
    // boxes that can be filled in.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

ui::DateBox *caja_fecha(QWidget *padre, const char *nombre)
{
    auto *d = new ui::DateBox(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setCalendarPopup(true);
    return d;
}

QLineEdit *caja_mensaje(QWidget *padre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QStringLiteral("EdMensaje"));
    c->setMaxLength(256);
    return c;
}

// Hands both buttons back through the references, not connected to anything. The layout has no
// parent yet, so the caller must add it to one.
QHBoxLayout *teclas(QWidget *padre, QPushButton *&grabar, QPushButton *&cancelar)
{
    auto *capa = new QHBoxLayout;
    grabar = ui::keyButton(QStringLiteral("F2: Grabar"), padre, "BtGrabar");
    cancelar = ui::keyButton(QStringLiteral("ESC:Cancelar"), padre, "BtCancelar");
    capa->addStretch();
    capa->addWidget(grabar);
    capa->addWidget(cancelar);
    return capa;
}

bool escriba(db::ClientDataSet *nota, const QString &mensaje, const QDate &fecha, const QDate &recordar)
{
    // A row just appended is already being edited and must stay an insertion, so only a row at
    // rest is put in edit mode. This also serves a second attempt, when an earlier post went
    // through but the database refused the row.
    if (nota->state() == db::ClientDataSet::Browse)
        nota->edit();
    nota->setValue(QStringLiteral("NOCL_FECHA"), fecha);
    nota->setValue(QStringLiteral("NOCL_ALARMA"), recordar);
    nota->setValue(QStringLiteral("NOCL_TEXTO"), mensaje);
    // The order matters: the updates are applied only if the post succeeded, and a single refused
    // row counts as failure.
    return nota->post() && nota->applyUpdates(0) == 0;
}

}  // namespace notas_cliente

namespace {

constexpr int kTipoCartera = 3;
constexpr int kLargoNumdoc = 10;

}  // namespace

Tfnotascliente::Tfnotascliente(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfnotascliente"));
    setWindowTitle(QStringLiteral("Notas de clientes"));
    nit_ = terceros_comun::tome_nit_consulta();
    if (fdmter) {
        restringida_ = fdmter->notas_cartera;
        // Cleared once read, so that the restriction holds for this opening only and not for the
        // next one.
        fdmter->notas_cartera = false;
    }
    cree_controles();
    notas_cliente::cargue_tipos(CbTipo);
    for (const notas_cliente::ClaseDocumento &c : notas_cliente::kClases)
        CbClaseDoc->addItem(QString::fromLatin1(c.clase), c.tipo);
    EdNit->setText(nit_);
    if (fdmter && !nit_.isEmpty()) {
        try {
            EdNombre->setText(fdmter->nombre_cliente(nit_));
        } catch (const std::exception &e) {
            if (fdm)
                fdm->ENoManejada(e);
        }
    }

    // The note, started as a new row. Its id is the database's: the row is written without one and
    // the generator gives it.
    TNota = notas_cliente::conjunto_nota(this);
    // Relies on no note having the id -1: the query then gives the columns without rows, and the
    // append below supplies the only one.
    TNota->setParam(QStringLiteral("ID"), -1);
    const QDate hoy = db::Clock::today();
    if (TNota->open()) {
        // Must come before the post, which would otherwise be held to a key that the row doesn't
        // have yet.
        TNota->setRequired(QStringLiteral("NOCL_ID"), false);
        TNota->append();
        TNota->setValue(QStringLiteral("TERC_NIT"), nit_);
        // Type 0, id 0 and an empty number mean that the note names no document; "01" is the
        // branch used until a document gives another. sin_documento restores these same values.
        TNota->setValue(QStringLiteral("NOCL_TIPODOC"), 0);
        TNota->setValue(QStringLiteral("NOCL_IDDOC"), 0);
        TNota->setValue(QStringLiteral("NOCL_NUMDOC"), QString());
        TNota->setValue(QStringLiteral("CLSU_COD"), QStringLiteral("01"));
    }
    DtFecha->setDate(hoy);
    DtRecordar->setDate(hoy.addDays(30));
    // The type list is locked on type 3 if that type was loaded. Hiding the button also closes the
    // double click, since elija_documento refuses when the button isn't visible; typing a
    // reference still works.
    if (restringida_) {
        const int cartera = CbTipo->findData(kTipoCartera);
        if (cartera >= 0)
            CbTipo->setCurrentIndex(cartera);
        CbTipo->setEnabled(false);
        BtDocumento->hide();
    } else if (CbTipo->count() > 0) {
        CbTipo->setCurrentIndex(0);
    }
    // Called by hand because the signal is connected only afterwards, so the selection made above
    // has not yet enabled or disabled the document boxes.
    tipo_elegido();
    connect(CbTipo, &QComboBox::currentIndexChanged, this, [this] { tipo_elegido(); });
    connect(EdDocumento, &QLineEdit::editingFinished, this, [this] {
        if (EdDocumento->isModified()) {
            // Reset before the lookup: its "No existe" dialog takes the focus, which ends the
            // editing again and would otherwise start a second lookup.
            EdDocumento->setModified(false);
            resuelva_referencia();
        }
    });
    connect(BtDocumento, &QPushButton::clicked, this, [this] { elija_documento(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    siga_activacion(this, [this] { activar(); });
    setFixedSize(394, 301);
    finishCreation();
}

Tfnotascliente::~Tfnotascliente() = default;

void Tfnotascliente::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    auto *rejilla = new QGridLayout;
    rejilla->setVerticalSpacing(4);
    int fila = 0;
    // Adds one labelled row to the grid and moves fila on. A second box shares the row with the
    // first and takes the remaining width.
    const auto agregue = [&](const QString &texto, QWidget *caja, QWidget *segunda = nullptr) {
        auto *lb = new QLabel(texto, this);
        lb->setBuddy(caja);
        rejilla->addWidget(lb, fila, 0);
        if (segunda) {
            auto *h = new QHBoxLayout;
            h->addWidget(caja);
            h->addWidget(segunda, 1);
            rejilla->addLayout(h, fila, 1);
        } else {
            rejilla->addWidget(caja, fila, 1);
        }
        ++fila;
    };
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    agregue(QStringLiteral("Tipo de Nota:"), CbTipo);
    EdNit = notas_cliente::caja_fija(this, "EdNit");
    EdNit->setFixedWidth(100);
    EdNombre = notas_cliente::caja_fija(this, "EdNombre");
    agregue(QStringLiteral("Cliente:"), EdNit, EdNombre);
    EdMensaje = notas_cliente::caja_mensaje(this);
    agregue(QStringLiteral("Mensaje:"), EdMensaje);
    DtRecordar = notas_cliente::caja_fecha(this, "DtRecordar");
    agregue(QStringLiteral("Recordar:"), DtRecordar);
    DtFecha = notas_cliente::caja_fecha(this, "DtFecha");
    agregue(QStringLiteral("Fecha:"), DtFecha);
    CbClaseDoc = new QComboBox(this);
    CbClaseDoc->setObjectName(QStringLiteral("CbClaseDoc"));
    EdDocumento = new QLineEdit(this);
    EdDocumento->setObjectName(QStringLiteral("EdDocumento"));
    EdDocumento->setMaxLength(20);
    EdDocumento->installEventFilter(this);
    BtDocumento = new QPushButton(QStringLiteral("..."), this);
    BtDocumento->setObjectName(QStringLiteral("BtDocumento"));
    BtDocumento->setAutoDefault(false);
    // A click on the button doesn't take the focus from EdDocumento, so a half-typed reference
    // isn't looked up just by pressing it.
    BtDocumento->setFocusPolicy(Qt::NoFocus);
    BtDocumento->setFixedWidth(28);
    auto *doc = new QHBoxLayout;
    doc->addWidget(CbClaseDoc);
    doc->addWidget(EdDocumento, 1);
    doc->addWidget(BtDocumento);
    auto *lbDoc = new QLabel(QStringLiteral("Tipo doc.:"), this);
    lbDoc->setBuddy(CbClaseDoc);
    rejilla->addWidget(lbDoc, fila, 0);
    rejilla->addLayout(doc, fila, 1);
    capa->addLayout(rejilla);
    capa->addStretch();
    capa->addLayout(notas_cliente::teclas(this, BtGrabar, BtCancelar));
}

// The document boxes are usable for type 3 only. With an empty list the current data converts to
// 0, which leaves them disabled.
void Tfnotascliente::tipo_elegido()
{
    const bool cartera = CbTipo->currentData().toInt() == kTipoCartera;
    CbClaseDoc->setEnabled(cartera);
    EdDocumento->setEnabled(cartera);
    BtDocumento->setEnabled(cartera);
}

// Keeps a document resolved earlier from staying in the note once its reference is emptied or not
// found. Does nothing when there is no row to write to.
void Tfnotascliente::sin_documento()
{
    if (!TNota->isActive() || TNota->recordCount() == 0)
        return;
    if (TNota->state() == db::ClientDataSet::Browse)
        TNota->edit();
    TNota->setValue(QStringLiteral("NOCL_TIPODOC"), 0);
    TNota->setValue(QStringLiteral("NOCL_IDDOC"), 0);
    TNota->setValue(QStringLiteral("NOCL_NUMDOC"), QString());
    TNota->setValue(QStringLiteral("CLSU_COD"), QStringLiteral("01"));
}

bool Tfnotascliente::resuelva_referencia()
{
    const QString referencia = EdDocumento->text().trimmed();
    if (referencia.isEmpty()) {
        // Nothing typed: the note names no document.
        sin_documento();
        return false;
    }
    const notas_cliente::Referencia r = notas_cliente::corte(CbClaseDoc->currentText(), referencia);
    // The lookup depends on the note's date and customer as well as on the cut reference. Without
    // fdmcar the id is 0, which is treated as not found.
    const int id = fdmcar ? fdmcar->id_doc(r.tipo, r.prefijo, DtFecha->date(), nit_, r.numero) : 0;
    if (id == 0) {
        ui::dialogs().information(QStringLiteral("No existe el documento a pagar"));
        EdDocumento->clear();
        sin_documento();
        return false;
    }
    if (TNota->state() == db::ClientDataSet::Browse)
        TNota->edit();
    TNota->setValue(QStringLiteral("NOCL_NUMDOC"), referencia.left(kLargoNumdoc));
    TNota->setValue(QStringLiteral("NOCL_TIPODOC"), r.tipo);
    TNota->setValue(QStringLiteral("NOCL_IDDOC"), id);
    QString sucursal;
    try {
        // The branch comes from a movement that refers to this document and has one filled in. If
        // there is none, or the query fails, the note gets "01" and still keeps the document.
        sucursal = fdm->Velquor
                       .selectValue(QStringLiteral("SELECT first 1 MVCL_SUCURSAL FROM MOVIMIENTO_CLIENTES WHERE MVCL_TIPOREF = ? "
                                                   "AND MVCL_IDREF = ? AND MVCL_SUCURSAL is not null"),
                                    {r.tipo, id})
                       .toString()
                       .trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    TNota->setValue(QStringLiteral("CLSU_COD"), sucursal.isEmpty() ? QStringLiteral("01") : sucursal);
    return true;
}

// Leaves the customer and the note's date for the receivables screen before opening it. Nothing is
// returned here: the chosen document arrives later, through activar.
void Tfnotascliente::elija_documento()
{
    if (!EdDocumento->isEnabled() || !BtDocumento->isVisible() || !fdm || !fdmter)
        return;
    if (fdmcar)
        fdmcar->seleccion_documento_cartera = true;
    fdm->modo_consulta = false;
    fdm->fecha_documento = DtFecha->date().toString(QStringLiteral("yyyy/MM/dd"));
    fdmter->nit_seleccionado = nit_;
    if (!abra_pantalla(QStringLiteral("Tfcartcliente"))) {
        // Not part of the program: nothing waits for it.
        if (fdmcar)
            fdmcar->seleccion_documento_cartera = false;
        // Undoes the hand-off, so that another screen opened later doesn't find this customer and
        // date waiting.
        fdm->fecha_documento.clear();
        fdmter->nit_seleccionado.clear();
    }
}

void Tfnotascliente::activar()
{
    if (!isVisible())
        return;
    if (fdm && !fdm->numero_seleccionado.trimmed().isEmpty()) {
        const QString numero = tome_texto(fdm->numero_seleccionado);
        const QString prefijo = tome_texto(fdm->prefijo_seleccionado);
        const QString clase = notas_cliente::clase_de_tipo(tome_texto(fdm->tipo_documento_seleccionado));
        const int cartera = CbTipo->findData(kTipoCartera);
        if (cartera >= 0)
            CbTipo->setCurrentIndex(cartera);
        // Needed even after setCurrentIndex, which emits nothing when type 3 was already selected.
        tipo_elegido();
        // The kind must be set before resolving, which reads it from this box. Type "31" with
        // prefix "FE" and number "00001234" selects FACTVENT and becomes "FE00001234", which corte
        // splits into the same two parts.
        CbClaseDoc->setCurrentIndex(CbClaseDoc->findText(clase));
        // setText leaves the box unmodified, so leaving it later doesn't repeat the lookup made
        // here.
        EdDocumento->setText(prefijo + numero);
        resuelva_referencia();
    }
    EdMensaje->setFocus();
}

bool Tfnotascliente::grabe()
{
    if (!TNota->isActive() || grabada_)
        return false;
    if (TNota->state() == db::ClientDataSet::Browse)
        TNota->edit();
    // With no type selected the column is written as null.
    TNota->setValue(QStringLiteral("TINO_COD"), CbTipo->currentIndex() < 0 ? QVariant() : CbTipo->currentData());
    if (!notas_cliente::escriba(TNota, EdMensaje->text(), DtFecha->date(), DtRecordar->date()))
        return false;   // said by the error handler; the note stays to be corrected
    // Set only after the database accepted the row: a failed note can be tried again, while a
    // repeated F2 after success can't write it twice.
    grabada_ = true;
    leave();
    return true;
}

bool Tfnotascliente::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}

bool Tfnotascliente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EdDocumento && evento->type() == QEvent::MouseButtonDblClick) {
        elija_documento();
        // The double click stops here, so the box doesn't also select the word under the pointer.
        return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}
