/*
 * Builds the boxes, buttons and grids shared by the third-party screens and moves data between
 * those widgets and the client datasets. An Enlace ties one box to one field: muestre_enlaces
 * carries the row to the boxes, tome_enlaces carries the boxes back, and tome_fila or tome_tercero
 * then post the row. For the search screens, lista_busqueda joins dataset, sorting model, grid and
 * filter row, so a grid row has to be mapped through the model before it is used on the dataset.
 * The code leans on the global fdm and fdmter; some functions do without them when they are null,
 * while others, such as the dataset makers and cargue_listas, need them set beforehand.
 */
#include "parties/comunes.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/screenbase.h"
#include "shell/dm.h"
#include "shell/enlacebusqueda.h"
#include "shell/entrega.h"
#include "shell/pantallamaestra.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace terceros_comun {

QLineEdit *caja(QWidget *padre, const char *nombre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

// The buddy is what lets a "&" letter in the text move the focus to the companion box; with a null
// companion the label is plain text.
QLabel *etiqueta(const QString &texto, QWidget *padre, QWidget *companero)
{
    auto *l = new QLabel(texto, padre);
    if (companero)
        l->setBuddy(companero);
    return l;
}

// Fills the four columns of a grid row as label, box, label, box. Each label takes its parent from
// its own box, so both boxes must already have one.
void dos_cajas(QGridLayout *rejilla, int fila, const QString &texto1, QWidget *caja1, const QString &texto2, QWidget *caja2)
{
    rejilla->addWidget(etiqueta(texto1, caja1->parentWidget(), caja1), fila, 0);
    rejilla->addWidget(caja1, fila, 1);
    rejilla->addWidget(etiqueta(texto2, caja2->parentWidget(), caja2), fila, 2);
    rejilla->addWidget(caja2, fila, 3);
}

QComboBox *lista(QWidget *padre, const char *nombre)
{
    auto *l = new QComboBox(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// The box spans columns 1 to 3, so its right edge lines up with the second box of a dos_cajas row
// in the same grid.
void caja_ancha(QGridLayout *rejilla, int fila, const QString &texto, QWidget *caja)
{
    rejilla->addWidget(etiqueta(texto, caja->parentWidget(), caja), fila, 0);
    rejilla->addWidget(caja, fila, 1, 1, 3);
}

// Makes the four widgets and hands them back through the reference parameters. Each list and its
// "..." button share one grid cell through a nested layout, which keeps the four-column shape of
// dos_cajas; the stretch of 1 gives the list all the width the 24-pixel button leaves.
void fila_lugares(QGridLayout *rejilla, int fila, QWidget *padre, QComboBox *&ciudad, QPushButton *&botonCiudad,
                  const char *nombreBotonCiudad, QComboBox *&pais, QPushButton *&botonPais, const char *nombreBotonPais)
{
    ciudad = lista(padre, "CbCiudad");
    pais = lista(padre, "CbPais");
    botonCiudad = ui::pickerButton(QStringLiteral("..."), padre, nombreBotonCiudad);
    botonPais = ui::pickerButton(QStringLiteral("..."), padre, nombreBotonPais);
    for (QPushButton *b : {botonCiudad, botonPais})
        b->setFixedWidth(24);
    auto *capaCiudad = new QHBoxLayout;
    capaCiudad->addWidget(ciudad, 1);
    capaCiudad->addWidget(botonCiudad);
    auto *capaPais = new QHBoxLayout;
    capaPais->addWidget(pais, 1);
    capaPais->addWidget(botonPais);
    rejilla->addWidget(etiqueta(QStringLiteral("Ciudad:"), padre, ciudad), fila, 0);
    rejilla->addLayout(capaCiudad, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("País:"), padre, pais), fila, 2);
    rejilla->addLayout(capaPais, fila, 3);
}

// The cancel button comes from the screen itself, and its object name is then set here, so it is
// BtCancelar whatever name the screen gave it.
QHBoxLayout *botones_grabar(TPantallaMaestra *pantalla, QPushButton *&grabar, QPushButton *&cancelar)
{
    auto *botones = new QHBoxLayout;
    grabar = boton(QStringLiteral("F2: Grabar"), pantalla, "BtGrabar");
    cancelar = pantalla->cree_boton_cancelar(pantalla);
    cancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch();
    botones->addWidget(grabar);
    botones->addWidget(cancelar);
    return botones;
}

void cajas_tercero(QWidget *padre, QLineEdit *&nit, QLineEdit *&nombre)
{
    nit = new QLineEdit(padre);
    nit->setObjectName(QStringLiteral("EdNit"));
    nombre = new QLineEdit(padre);
    nombre->setObjectName(QStringLiteral("EdNombre"));
    // Read-only stops typing and NoFocus keeps Tab and clicks from stopping on boxes that only
    // display.
    for (QLineEdit *e : {nit, nombre}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
}

// The NIT is written before the name is looked up, so it stays on screen even when the lookup
// throws; the exception ends in fdm->ENoManejada and does not reach the caller.
void muestre_tercero(const QString &nit, QLineEdit *cajaNit, QLineEdit *cajaNombre)
{
    cajaNit->setText(nit);
    if (fdmter && !nit.isEmpty()) {
        try {
            cajaNombre->setText(fdmter->nom_tercero(nit));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
}

// --- links between boxes and columns -------------------------------------------------------------

QVariant texto_o_nulo(const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// Decides whether a box really differs from its field. Invalid, null and empty text all count as
// empty: two empties are equal, and an empty never equals a filled value. If either side is a date
// both are compared as dates, so the text "2024-03-05" equals that QDate; otherwise the texts are
// compared, so the number 7 equals "7".
bool iguales(const QVariant &a, const QVariant &b)
{
    const bool vaciaA = !a.isValid() || a.isNull() || a.toString().isEmpty();
    const bool vaciaB = !b.isValid() || b.isNull() || b.toString().isEmpty();
    if (vaciaA || vaciaB)
        return vaciaA == vaciaB;
    if (a.userType() == QMetaType::QDate || b.userType() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toString() == b.toString();
}

// formato is optional and works only towards the box; reading back returns the text exactly as it
// stands there, with empty text turned into null. The lambdas keep the bare pointer, so the box
// has to outlive the link. defecto is what muestre_enlaces shows when the dataset has no row.
Enlace enlace_texto(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo,
                    std::function<QString(const QVariant &)> formato, const QVariant &defecto)
{
    return Enlace{ds, campo, [caja] { return texto_o_nulo(caja->text()); },
                  [caja, formato = std::move(formato)](const QVariant &v) {
                      caja->setText(formato ? formato(v) : v.toString());
                  },
                  defecto};
}

// A check box has no third state: anything but "S" shows as unchecked and is read back as "N". A
// null field is therefore written as "N" the next time tome_enlaces runs, even if nobody touched
// the box.
Enlace enlace_bandera(db::ClientDataSet *ds, QCheckBox *caja, const QString &campo)
{
    return Enlace{ds, campo, [caja] { return caja->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                  [caja](const QVariant &v) { caja->setChecked(v.toString() == QLatin1String("S")); }, {}};
}

// Only "N" means inactive; null, empty or any other value shows as active, and with neither button
// checked the link reads "S".
Enlace enlace_estado(db::ClientDataSet *ds, QRadioButton *activo, QRadioButton *inactivo)
{
    return Enlace{ds, QStringLiteral("TERC_ESTADO"),
                  [inactivo] { return inactivo->isChecked() ? QStringLiteral("N") : QStringLiteral("S"); },
                  [activo, inactivo](const QVariant &v) {
                      const bool esInactivo = v.toString() == QLatin1String("N");
                      // In an exclusive group Qt refuses to uncheck the checked button, so it is
                      // the call that passes true that switches the pair. Both calls are made
                      // because either button may be the one to turn on.
                      inactivo->setChecked(esInactivo);
                      activo->setChecked(!esInactivo);
                  },
                  {}};
}

Enlace enlace_notas(db::ClientDataSet *ds, QPlainTextEdit *caja, const QString &campo)
{
    return Enlace{ds, campo, [caja] { return texto_o_nulo(caja->toPlainText()); },
                  [caja](const QVariant &v) { caja->setPlainText(v.toString()); }, {}};
}

// Links of other datasets are skipped, so one list can serve a screen with several sets. A closed
// or empty set shows each link's default, which clears what the previous row left in the boxes.
void muestre_enlaces(const QList<Enlace> &enlaces, db::ClientDataSet *ds)
{
    const bool hay = ds->isActive() && !ds->isEmpty();
    for (const Enlace &e : enlaces)
        if (e.conjunto == ds)
            e.muestre(hay ? ds->value(e.campo) : e.defecto);
}

// Writes only the values that differ, so a row nobody changed is not touched and its set can stay
// in Browse. It stops at the first value the dataset refuses; the fields written before that one
// keep their new values until the caller posts or cancels.
bool tome_enlaces(const QList<Enlace> &enlaces, db::ClientDataSet *ds)
{
    for (const Enlace &e : enlaces) {
        if (e.conjunto != ds)
            continue;
        const QVariant v = e.lea();
        if (!iguales(v, ds->value(e.campo)) && !ds->setValue(e.campo, v))
            return false;
    }
    return true;
}

// A set still in Browse after the boxes were taken has nothing to post, and that counts as
// success.
bool tome_fila(const QList<Enlace> &enlaces, db::ClientDataSet *ds)
{
    if (!tome_enlaces(enlaces, ds))
        return false;
    return ds->state() == db::ClientDataSet::Browse || ds->post();
}

// Returns false without touching anything when there is no open row. The order matters: boxes
// first, then the user, then antes, and the post last, so that whatever antes sets in the row is
// posted with it.
bool tome_tercero(const QList<Enlace> &enlaces, db::ClientDataSet *tercero, const std::function<void()> &antes)
{
    if (!tercero->isActive() || tercero->isEmpty())
        return false;
    if (!tome_enlaces(enlaces, tercero))
        return false;
    // This is set on every call without comparing it first, unlike the linked fields, and cut to
    // ten characters.
    if (fdm)
        tercero->setValue(QStringLiteral("TERC_USUARIO"), fdm->usuario_actual.left(10));
    if (antes)
        antes();
    return tercero->state() == db::ClientDataSet::Browse || tercero->post();
}

// marca takes the NIT as its only bound value and fila takes valores in the order of its
// parameters. Both statements run in one transaction that is committed only after the second, so
// the flag and the role row are stored together. Exceptions are not caught here and reach the
// caller.
void marque_rol(db::Connection &empresa, const QString &nit, const QString &marca, const QString &fila,
                const QVariantList &valores)
{
    db::Transaction tr(empresa);
    db::Statement bandera(tr, marca);
    bandera.bind(0, nit);
    bandera.execute();
    db::Statement rol(tr, fila);
    rol.bindAll(valores);
    rol.execute();
    tr.commit();
}

// The detail sets are cancelled before the third party they hang from. tercero is cancelled twice
// over: cancel drops the row being edited, and cancelUpdates then drops the changes already posted
// but still pending in the set.
void descarte(db::ClientDataSet *tercero, std::initializer_list<db::ClientDataSet *> detalles)
{
    for (db::ClientDataSet *ds : detalles)
        ds->cancel();
    tercero->cancel();
    tercero->cancelUpdates();
}

// --- the third party -----------------------------------------------------------------------------

db::ClientDataSet *conjunto_lectura(QObject *padre, const char *nombre, const QString &proveedor)
{
    const QString objeto = QString::fromLatin1(nombre);
    auto *ds = new db::ClientDataSet(fdm->Velquor, objeto, padre);
    ds->setObjectName(objeto);
    ds->setProviderName(proveedor);
    ds->setReadOnly(true);
    return ds;
}

// The set is made closed. lea_tercero fills the NIT parameter of this query and opens it; changes
// go to TERCEROS with TERC_NIT as the key.
db::ClientDataSet *conjunto_tercero(QObject *padre)
{
    auto *ds = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TTercero"), padre);
    ds->setObjectName(QStringLiteral("TTercero"));
    ds->setProviderName(QStringLiteral("TTercero"));
    ds->setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT"));
    ds->setUpdateTable(QStringLiteral("TERCEROS"));
    ds->setKeyFields({QStringLiteral("TERC_NIT")});
    return ds;
}

// Only the setting "NO" forbids letters; any other value allows them. Without fdm the answer is
// false, the strict one.
bool letras_en_nit()
{
    return fdm && fdm->configuracion(kContabilidad, kTerceros,
                                     QStringLiteral("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT")) !=
                      QLatin1String("NO");
}

void cajas_nit(QWidget *padre, bool letras, QLineEdit *&nit, QLineEdit *&dv)
{
    // Room for a NIT as printed ("999.999.999.999.999-9"); more digits than a NIT has are typed and then
    // refused by Tfdmter::lea_nit, never cut to fifteen.
    nit = caja(padre, "EdNit", letras ? 20 : 24);
    // The validator admits 22 digits, points, commas or blanks plus a dash and one digit, which
    // makes the 24 characters of the box. It filters characters only; whether the text is a NIT is
    // decided in tome_nit.
    if (!letras)
        nit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9., ]{0,22}(-[0-9]?)?")), nit));
    dv = caja(padre, "EdDv", 2);
    dv->setFixedWidth(28);
    const bool dvLibre = fdm && fdm->configuracion(kContabilidad, kTerceros,
                                                   QStringLiteral("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT")) !=
                                    QLatin1String("NO");
    // A read-only check digit is also taken out of the Tab order, so typing goes from the NIT
    // straight to the next box.
    dv->setReadOnly(!dvLibre);
    if (!dvLibre)
        dv->setFocusPolicy(Qt::NoFocus);
}

// Replaces what was typed with the NIT as lea_nit read it. On refusal it shows the reason and
// leaves both boxes as they were. dv may be null when the check digit must not be touched, and a
// reading without one keeps the digit already in the box.
bool tome_nit(QLineEdit *nit, QLineEdit *dv, bool letras)
{
    QString por_que;
    const std::optional<Tfdmter::NitLeido> leido = Tfdmter::lea_nit(nit->text(), letras, &por_que);
    if (!leido) {
        ui::dialogs().warning(por_que, QStringLiteral("NIT"));
        return false;
    }
    // The text is set only when it differs, which avoids moving the cursor for nothing.
    if (nit->text() != leido->nit)
        nit->setText(leido->nit);
    if (dv && !leido->dv.isEmpty())
        dv->setText(leido->dv);
    return true;
}

// Lets the reading fill the check digit only when the text holds something besides digits and
// letters are not allowed. "900123456-8" hands over the dv box; "900123456" passes null, so a
// digit already in that box stays.
bool tome_nit_escrito(QLineEdit *nit, QLineEdit *dv, bool letras)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    const bool escrito = !digitos.match(nit->text()).hasMatch();
    return tome_nit(nit, escrito && !letras ? dv : nullptr, letras);
}

// True means that the NIT differs from the last one checked and was accepted. revisado is not
// updated on success: the caller has to store the new NIT, or the same text will be taken as
// changed again.
bool nit_cambiado(QLineEdit *nit, QLineEdit *dv, bool letras, QString &revisado)
{
    if (nit->text().trimmed() == revisado)
        return false;
    if (!tome_nit(nit, letras ? nullptr : dv, letras)) {
        // Forgetting the last checked NIT makes the refused text differ from it, so leaving the
        // box again repeats the check instead of letting it through.
        revisado.clear();
        nit->setFocus();
        nit->selectAll();
        return false;
    }
    return true;
}

// An unregistered NIT runs nuevo, gets its computed check digit unless letters are allowed, and
// returns false. A registered one asks pregunta and returns true only on Yes, so false covers both
// a new NIT and a No.
bool marcar_registrado(const QString &nit, QLineEdit *dv, bool letras, const QString &pregunta,
                       const std::function<void()> &nuevo)
{
    if (!fdmter->existe_nit(nit)) {
        if (nuevo)
            nuevo();
        if (!letras)
            dv->setText(QString::number(Tfdmter::dv(nit)));
        return false;
    }
    return ui::dialogs().question(pregunta) == ui::Answer::Yes;
}

void fila_nit(QGridLayout *rejilla, int fila, QWidget *padre, const QString &texto, QLineEdit *nit, QLineEdit *dv,
              QComboBox *tipo)
{
    auto *filaNit = new QHBoxLayout;
    filaNit->addWidget(nit, 1);
    filaNit->addWidget(new QLabel(QStringLiteral("DV:"), padre));
    filaNit->addWidget(dv);
    rejilla->addWidget(etiqueta(texto, padre, nit), fila, 0);
    rejilla->addLayout(filaNit, fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Tipo:"), padre, tipo), fila, 2);
    rejilla->addWidget(tipo, fila, 3);
}

void cajas_partes(QWidget *padre, QLineEdit *&apellido1, QLineEdit *&apellido2, QLineEdit *&nombre1, QLineEdit *&nombre2)
{
    apellido1 = caja(padre, "EdApellido1", 60);
    apellido2 = caja(padre, "EdApellido2", 60);
    nombre1 = caja(padre, "EdNombre1", 60);
    nombre2 = caja(padre, "EdNombre2", 60);
}

// The length counts the digits of both parts and the point: with 10 and 2 it is 13, and the
// pattern takes up to ten digits, then optionally a point and up to two more. With no decimals the
// point is not accepted. The whole part may be empty, so ".5" passes.
QLineEdit *caja_numero(QWidget *padre, const char *nombre, int enteros, int decimales)
{
    auto *e = caja(padre, nombre, enteros + decimales + 1);
    const QString patron = decimales > 0 ? QStringLiteral("[0-9]{0,%1}([.][0-9]{0,%2})?").arg(enteros).arg(decimales)
                                         : QStringLiteral("[0-9]{0,%1}").arg(enteros);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A code the list lacks is added instead of lost, shown by its name or, without one, by the code
// itself. With three entries and an unknown code, the new entry gets index 3 and is selected. This
// keeps, for example, a city that is no longer active and so is not among those cargue_listas
// reads. An empty code with no entry of its own selects the first entry.
void elija_codigo(QComboBox *lista, const QString &codigo, const QString &nombre)
{
    int i = lista->findData(codigo);
    if (i < 0 && !codigo.isEmpty()) {
        lista->addItem(nombre.isEmpty() ? codigo : nombre, codigo);
        i = lista->count() - 1;
    }
    lista->setCurrentIndex(i < 0 ? 0 : i);
}

// Rereads the three lists while keeping what was chosen. Codes are taken before clearing, along
// with the city's name, since the query brings only active cities and elija_codigo may have to add
// the old one back. If a read throws, the lists stay as far as they got, the choices are still
// restored, and false is returned.
bool cargue_listas(QComboBox *tipo, QComboBox *ciudad, QComboBox *pais, const std::function<void()> &mas)
{
    const QString codigoTipo = tipo->currentData().toString();
    const QString codigoCiudad = ciudad->currentData().toString();
    const QString nombreCiudad = ciudad->currentText();
    const QString codigoPais = pais->currentData().toString();
    // Holds back the signals of tipo until the function returns, so emptying and refilling it does
    // not look like the user choosing another type. ciudad and pais still emit theirs.
    QSignalBlocker bloqueo(tipo);
    tipo->clear();
    ciudad->clear();
    pais->clear();
    // City and country start with a blank entry, so index 0 means none chosen. The type list has
    // no such entry: with no earlier type, the first one read is selected.
    ciudad->addItem(QString(), QString());
    pais->addItem(QString(), QString());
    bool leidas = true;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TIID_COD, TIID_NOM from TIPO_ID order by TIID_NOM")))
            tipo->addItem(r.text(1), r.text(0));
        for (const db::Row &r : fdm->Velquor.select(
                 QStringLiteral("select CIUD_COD, CIUD_NOM from CIUDADES where CIUD_ACTIVA = 'S' order by CIUD_NOM")))
            ciudad->addItem(r.text(1), r.text(0));
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PAIS_ID, PAIS_NOM from PAISES order by PAIS_NOM")))
            pais->addItem(r.text(1), r.text(0));
        // mas runs inside the try, so an exception from the screen's own lists is reported the
        // same way and also makes the result false.
        if (mas)
            mas();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        leidas = false;
    }
    elija_codigo(tipo, codigoTipo);
    elija_codigo(ciudad, codigoCiudad, nombreCiudad);
    elija_codigo(pais, codigoPais);
    return leidas;
}

// An empty type is not a person; every other type except "J" is.
bool es_persona(const QString &tipo) { return !tipo.isEmpty() && tipo != QLatin1String("J"); }

// For anything but a person the parts are emptied before they are disabled, so no hidden leftovers
// are saved. The text is not kept: going back to a person starts with empty parts.
void habilite_partes(const QList<QLineEdit *> &partes, bool persona)
{
    for (QLineEdit *e : partes) {
        if (!persona)
            e->clear();
        e->setEnabled(persona);
    }
}

// Stops at the first missing value, so the user sees one message at a time. With conNit false the
// NIT is not examined at all.
bool valide_identidad(bool conNit, const QString &nit, const QString &tipo, const QString &nombre)
{
    if (conNit && nit.trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el NIT o identificación del tercero."));
        return false;
    }
    if (tipo.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el tipo de documento."));
        return false;
    }
    // A name of blanks alone names no one.
    if (nombre.trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el nombre del tercero."));
        return false;
    }
    return true;
}

// --- boxes of the card ---------------------------------------------------------------------------

QGroupBox *grupo_estado(QWidget *padre, const QString &textoActivo, QRadioButton *&activo, QRadioButton *&inactivo)
{
    auto *estado = new QGroupBox(QStringLiteral("Estado"), padre);
    estado->setObjectName(QStringLiteral("GbEstado"));
    auto *capa = new QVBoxLayout(estado);
    capa->setContentsMargins(6, 2, 6, 2);
    activo = new QRadioButton(textoActivo, estado);
    activo->setObjectName(QStringLiteral("RbActivo"));
    inactivo = new QRadioButton(QStringLiteral("I&nactivo"), estado);
    inactivo->setObjectName(QStringLiteral("RbInactivo"));
    capa->addWidget(activo);
    capa->addWidget(inactivo);
    return estado;
}

QGroupBox *grupo_texto(QWidget *padre, const QString &titulo, const char *nombre, QPlainTextEdit *&texto)
{
    auto *grupo = new QGroupBox(titulo, padre);
    auto *capa = new QVBoxLayout(grupo);
    capa->setContentsMargins(4, 2, 4, 4);
    texto = new QPlainTextEdit(grupo);
    texto->setObjectName(QString::fromLatin1(nombre));
    // Tab moves on to the next box instead of inserting a tab character in the text.
    texto->setTabChangesFocus(true);
    capa->addWidget(texto);
    return grupo;
}

// The panel keeps dx free at both sides, dy above and 60 below, and is no taller than its hint
// plus 10. On an 800 by 600 screen with dx 20 and dy 40 the area is 760 by 500; a hint of 300
// gives a height of 310. The coordinates are those of pantalla, so the panel should be its direct
// child.
void muestre_panel(QWidget *panel, QWidget *pantalla, int dx, int dy)
{
    const QRect area = pantalla->rect().adjusted(dx, dy, -dx, -60);
    panel->setGeometry(area.x(), area.y(), area.width(), qMin(area.height(), panel->sizeHint().height() + 10));
    panel->raise();
    panel->show();
}

// --- accounts ------------------------------------------------------------------------------------

bool doble_clic_cuenta(QObject *objeto, QEvent *evento, const QList<QLineEdit *> &cuentas)
{
    if (evento->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (!e || !cuentas.contains(e))
        return false;
    elija_cuenta(e);
    return true;
}

// contexto owns the connection, which ends when it is destroyed; caja and ds are held as bare
// pointers and must live as long. The field is read when the box is left, not now, so the value
// restored belongs to the row current at that moment.
void valide_cuenta_al_salir(QObject *contexto, QLineEdit *caja, db::ClientDataSet *ds, const QString &campo)
{
    QObject::connect(caja, &QLineEdit::editingFinished, contexto, [caja, ds, campo] {
        cuenta_digitada(caja, [ds, campo] { return ds->isActive() && !ds->isEmpty() ? ds->text(campo) : QString(); });
    });
}

// Text starting with "?" asks for a choice: "?1105" opens the selection with "1105". If nothing is
// chosen the box returns to anterior, since the question itself is not an account. Any other text
// must pass valide_cuenta or the box is emptied. Blank text, or having no validator, leaves the
// box as typed.
void cuenta_digitada(QLineEdit *caja, const std::function<QString()> &anterior)
{
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty())
        return;
    ValidadorCuentas *validador = validador_cuentas();
    if (!validador)
        return;
    if (texto.startsWith(u'?')) {
        if (fdm)
            fdm->seleccion_modal = true;
        QString cuenta;
        if (validador->seleccione_cuenta(false, texto.mid(1), cuenta, true))
            caja->setText(cuenta);
        else
            caja->setText(anterior());
        return;
    }
    if (!validador->valide_cuenta(texto))
        caja->clear();
}

// Starts the selection from the text in the box. Unlike cuenta_digitada, a cancelled choice needs
// no restoring, because the box was not changed.
void elija_cuenta(QLineEdit *caja)
{
    ValidadorCuentas *validador = validador_cuentas();
    if (!validador)
        return;
    if (fdm)
        fdm->seleccion_modal = true;
    QString cuenta;
    if (validador->seleccione_cuenta(false, caja->text(), cuenta, true))
        caja->setText(cuenta);
}

// --- one third party -----------------------------------------------------------------------------

QString ciudad_sugerida()
{
    return fdm ? fdm->configuracion(kContabilidad, kTerceros, QStringLiteral("CODIGO DE CIUDAD A SUGERIR")) : QString();
}

// A city already chosen is respected. A suggested code that is not in the list gives index 0, the
// blank entry cargue_listas puts first.
void sugiera_ciudad(QComboBox *ciudad, const QString &sugerida)
{
    if (ciudad->currentData().toString().isEmpty() && !sugerida.isEmpty())
        ciudad->setCurrentIndex(qMax(0, ciudad->findData(sugerida)));
}

void avise_y_cierre(ui::ScreenBase *pantalla, bool &avisado, const QString &mensaje)
{
    if (avisado)
        return;
    // Raised before the message opens, because the dialog runs its own event loop and the screen
    // may be activated again meanwhile; a second call then returns at once.
    avisado = true;
    ui::dialogs().information(mensaje);
    // The qualified call skips any leave the screen overrides, so the questions or checks of that
    // override are not run on the way out.
    pantalla->ui::ScreenBase::leave();
}

// NoPedido means the user did not confirm and nothing was tried; Rechazado means the deletion
// threw and the error was already reported, so callers need not report it again.
Borrado borre_tercero(const QString &nit)
{
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el tercero con NIT ") + nit +
                               QStringLiteral(" ?")) != ui::Answer::Yes)
        return Borrado::NoPedido;
    try {
        fdmter->borre_tercero(nit);
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
        return Borrado::Rechazado;
    }
    return Borrado::Hecho;
}

QString tome_nit_consulta()
{
    if (!fdmter)
        return {};
    const QString nit = tome(fdmter->nit_consulta);
    return nit;
}

// Closes the set before changing the parameter so the query runs again for the new NIT. An empty
// NIT leaves it closed; a NIT with no row leaves it open and empty, and both return false.
bool lea_tercero(db::ClientDataSet *ds, const QString &nit)
{
    ds->close();
    ds->setParam(QStringLiteral("NIT"), nit);
    return !nit.isEmpty() && ds->open() && !ds->isEmpty();
}

// --- the search screens --------------------------------------------------------------------------

QVBoxLayout *capa_busqueda(QWidget *pantalla)
{
    auto *capa = new QVBoxLayout(pantalla);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);
    return capa;
}

QHBoxLayout *fila_busqueda(QWidget *padre, const QString &texto, int largo, QLineEdit *&caja, QPushButton *&buscar,
                           const std::function<QWidget *()> &medio)
{
    auto *fila = new QHBoxLayout;
    auto *lb = new QLabel(texto, padre);
    caja = caja_busqueda(padre, largo);
    lb->setBuddy(caja);
    fila->addWidget(lb);
    fila->addWidget(caja, 1);
    // medio is called here, after the box and before the button are made, so a widget it creates
    // falls between them in Qt's default Tab order as well as in the row.
    if (medio)
        fila->addWidget(medio());
    buscar = boton_buscar(padre);
    fila->addWidget(buscar);
    return fila;
}

QCheckBox *casilla(const QString &texto, QWidget *padre, const char *nombre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QLineEdit *caja_busqueda(QWidget *padre, int largo)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("EdBuscar"));
    e->setMaxLength(largo);
    e->setProperty("acceptsEnter", true);
    return e;
}

QPushButton *boton_buscar(QWidget *padre)
{
    auto *b = new QPushButton(QStringLiteral("&Buscar"), padre);
    b->setObjectName(QStringLiteral("BtBuscar"));
    // Keeps Enter inside a dialog from pressing this button by default.
    b->setAutoDefault(false);
    return b;
}

// Each option's id is its position in opciones, which is what columna_elegida returns. The second
// option starts checked, so the list needs at least two.
QGroupBox *grupo_buscar_en(QWidget *padre, const QStringList &opciones, QButtonGroup *&grupo)
{
    auto *caja = new QGroupBox(QStringLiteral("Buscar en:"), padre);
    auto *capa = new QHBoxLayout(caja);
    capa->setContentsMargins(6, 2, 6, 2);
    grupo = new QButtonGroup(padre);
    for (int i = 0; i < opciones.size(); ++i) {
        auto *r = new QRadioButton(opciones[i], caja);
        r->setObjectName(QStringLiteral("RbBuscar%1").arg(i));
        grupo->addButton(r, i);
        capa->addWidget(r);
    }
    grupo->button(1)->setChecked(true);
    return caja;
}

// checkedId is -1 when nothing is checked; the answer then is 1, the same option grupo_buscar_en
// starts with.
int columna_elegida(const QButtonGroup *grupo) { return grupo->checkedId() < 0 ? 1 : grupo->checkedId(); }

void casillas_busqueda(QWidget *padre, QCheckBox *&cualquierPosicion, QCheckBox *&filtros)
{
    cualquierPosicion = casilla(QStringLiteral("Buscar en &cualquier posición"), padre, "CbCualquierPosicion");
    cualquierPosicion->setChecked(true);
    filtros = casilla(QStringLiteral("Habilitar filtros"), padre, "CbFiltros");
}

// Adds the fields as text but does not create or open the dataset; that is left to the caller.
void campos_lista(db::ClientDataSet *ds, std::initializer_list<Columna> columnas)
{
    for (const Columna &c : columnas)
        ds->addField(QString::fromLatin1(c.nombre), db::FieldType::Text, c.largo).displayName = QString::fromUtf8(c.titulo);
}

// All the fields are added before createDataSet, which builds the set from them. titulo must not
// be null, as its first character is read: an empty title makes a field the code can use but the
// grid does not show.
void cree_campos(db::ClientDataSet *ds, std::span<const ColumnaTipada> columnas)
{
    for (const ColumnaTipada &c : columnas) {
        db::Field &f = ds->addField(QString::fromLatin1(c.nombre), c.tipo, c.largo);
        f.displayName = QString::fromUtf8(c.titulo);
        f.visible = c.titulo[0] != '\0';
        f.readOnly = true;
        f.updatable = false;
        f.persistent = true;
    }
    ds->createDataSet();
}

ui::DataGrid *rejilla_lista(QWidget *pantalla, const char *nombre, QAbstractItemModel *modelo, const QString &exportar,
                            const QString &titulo)
{
    auto *rejilla = new ui::DataGrid(pantalla);
    rejilla->setObjectName(QString::fromLatin1(nombre));
    rejilla->setModel(modelo);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setEnterMovesToNextCell(false);
    rejilla->setExportName(exportar);
    rejilla->setPrintTitle(titulo);
    rejilla->setStretchColumn(QStringLiteral("TERC_NOM"));
    // The screen receives the grid's events first, which is how its eventFilter can handle keys
    // typed in the list.
    rejilla->installEventFilter(pantalla);
    rejilla->horizontalHeader()->setSectionsClickable(true);
    return rejilla;
}

// Builds the chain from dataset to sorting model to grid. Row numbers of the grid are those of the
// model, so they must go through mapToSource before reading ds, as valor_actual does.
ListaBusqueda lista_busqueda(QWidget *pantalla, db::ClientDataSet *ds, const char *rejilla, const char *filtros,
                             const QString &exportar, const QString &titulo, const std::function<void()> &elija)
{
    ListaBusqueda lista{};
    lista.orden = new OrdenRejilla(pantalla);
    lista.orden->setSourceModel(ds);
    lista.rejilla = rejilla_lista(pantalla, rejilla, lista.orden, exportar, titulo);
    OrdenRejilla *orden = lista.orden;
    QObject::connect(lista.rejilla->horizontalHeader(), &QHeaderView::sectionClicked, pantalla,
                     [orden](int columna) { orden->ordenePorColumna(columna, false); });
    // The filter row is made after the link, so that it sees the grid's keys before it.
    auto fila = std::make_shared<QPointer<FilaFiltros>>();
    // The link is made before the filter row exists, so the lambda holds a shared pointer that is
    // filled in afterwards. While the filter row is visible this second callback does nothing; the
    // plain elija given before it is not held back. The QPointer turns null if the filter row is
    // destroyed.
    new EnlaceBusqueda(pantalla, lista.rejilla, elija, [fila, elija] {
        if (!*fila || !(*fila)->isVisible())
            elija();
    });
    lista.filtros = new FilaFiltros(lista.rejilla, lista.orden, pantalla);
    lista.filtros->setObjectName(QString::fromLatin1(filtros));
    *fila = lista.filtros;
    return lista;
}

void botones_lista(QWidget *padre, QPushButton *&nuevo, QPushButton *&modificar, QPushButton *&eliminar)
{
    nuevo = boton(QStringLiteral("F5:&Nuevo"), padre, "BtNuevo");
    modificar = boton(QStringLiteral("F4:&Modificar"), padre, "BtModificar");
    eliminar = boton(QStringLiteral("F3:&Eliminar"), padre, "BtEliminar");
}

// The keys match the captions botones_lista gives its buttons. The three functions are called
// without a check, so none may be empty; false leaves the key for others to handle.
bool teclas_lista(int tecla, const std::function<void()> &elimine, const std::function<void()> &modifique,
                  const std::function<void()> &nuevo)
{
    switch (tecla) {
    case Qt::Key_F3:
        elimine();
        return true;
    case Qt::Key_F4:
        modifique();
        return true;
    case Qt::Key_F5:
        nuevo();
        return true;
    default:
        return false;
    }
}

// The first activation only lowers primera and does not reread; later ones call vuelva when relea
// is set. A hidden screen does nothing and keeps primera as it was.
void reactive_lista(QWidget *pantalla, bool &primera, bool relea, const std::function<void()> &vuelva,
                    const std::function<void()> &enfoque, const std::function<bool()> &sigue)
{
    if (!pantalla->isVisible())
        return;
    if (primera)
        primera = false;
    else if (relea)
        vuelva();
    enfoque();
    // The main window gives a child window the focus after showing it: the list takes it back then.
    QTimer::singleShot(0, pantalla, [pantalla, enfoque, sigue] {
        if (pantalla->isVisible() && (!sigue || sigue()))
            enfoque();
    });
}

// Everything but an unconfirmed request rereads the list, a refused deletion included. The row is
// then looked for: if it is still there the selection returns to it, and if not the focus goes
// where enfoque puts it.
Borrado borre_de_lista(const QString &nit, const std::function<void()> &relea,
                       const std::function<bool(const QString &)> &ubique, const std::function<void()> &enfoque)
{
    const Borrado borrado = borre_tercero(nit);
    if (borrado == Borrado::NoPedido)
        return borrado;
    relea();
    if (!ubique(nit))
        enfoque();
    return borrado;
}

bool es_enter(QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Enter on the numeric keypad carries KeypadModifier, which is removed before comparing; with
    // Shift, Ctrl or Alt held the key does not count.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    return (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool atajo_busqueda(QKeyEvent *evento, QLineEdit *caja)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::ShiftModifier && evento->key() == Qt::Key_F12) {
        caja->setFocus();
        caja->selectAll();
        return true;
    }
    return false;
}

// Reads from the row selected in the grid, not from the dataset's current record, which may be
// another. The first grid row may be, say, row 7 of the dataset after sorting, hence the mapping.
// With no selection or an unknown field the result is empty.
QString valor_actual(const ui::DataGrid *rejilla, const OrdenRejilla *orden, const db::ClientDataSet *ds, const char *campo)
{
    const QModelIndex actual = rejilla->currentIndex();
    if (!actual.isValid())
        return {};
    const int fuente = orden->mapToSource(actual).row();
    const int indice = ds->fieldIndex(QString::fromLatin1(campo));
    if (fuente < 0 || indice < 0)
        return {};
    return ds->rowValues(fuente).value(indice).toString();
}

// locate moves the dataset's own record first, and that row is then mapped to its place in the
// grid. A row hidden by the filters has no place there, so the result is false even though the
// dataset has already moved to it.
bool ubique(ui::DataGrid *rejilla, OrdenRejilla *orden, db::ClientDataSet *ds, const QString &nit)
{
    if (nit.isEmpty() || !ds->isActive() || !ds->locate(QStringLiteral("TERC_NIT"), nit))
        return false;
    const QModelIndex destino = orden->mapFromSource(ds->index(ds->currentRow(), 0));
    if (!destino.isValid())
        return false;
    // The current cell is set in the TERC_NOM column, and the index must come from orden because
    // that is the model the grid shows.
    rejilla->setCurrentIndex(orden->index(destino.row(), ds->columnOfField(QStringLiteral("TERC_NOM"))));
    return true;
}

} // namespace terceros_comun
