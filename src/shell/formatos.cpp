/*
 * Lists the print layouts, copies or deletes them, and shifts or scales their positions. A layout
 * is identified by its document type and prefix, and that pair passes between screens in
 * fdm->tipo_formato and fdm->prefijo_formato, which must be set before the other screen is opened.
 * Tfformatos only reads its data set: copying and deleting go straight to the database, and
 * refresque() then reads the list again. TFmoverforma takes the pair when it is made and leaves
 * the change itself to a stored procedure. All of it needs fdm to exist first.
 */
#include "shell/formatos.h"

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/defformato.h"
#include "shell/dm.h"
#include "shell/modformato.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QWidget *abra(const QString &clase)
{
    // Without a main window nothing is opened and the answer is null.
    return fprincipal ? fprincipal->abra_pantalla(clase) : nullptr;
}

}  // namespace

// --- the database steps ----------------------------------------------------------------------------------

bool copie_formato(int tipo, const QString &prefijo, const QString &nuevo)
{
    // The three copies run in one transaction: a failing one leaves no header without its items.
    try {
        db::Transaction tr(fdm->Velquor);
        // All three statements take their parameters in this order: the new prefix for the select
        // list, then the type and prefix of the source for the where clause. Copying type 10 from
        // prefix A to B binds B, 10, A.
        const QVariantList p{nuevo, tipo, prefijo};
        // Each statement selects the source rows and inserts them again with only the prefix
        // changed. The cast gives the parameter a type, which a bare question mark in a select
        // list lacks. A column added to one of these tables must be added to both of its lists
        // here, or the copies lose its value.
        db::Statement cabeza(tr, QStringLiteral(
            "INSERT INTO FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, "
            "FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) SELECT TIDO_COD, CAST(? AS VARCHAR(4)), FORM_IMPRE, FORM_NROITEMS, "
            "FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL FROM FORMATOS "
            "WHERE TIDO_COD = ? AND PREF_PRE = ?"));
        cabeza.bindAll(p);
        cabeza.execute();
        db::Statement datos(tr, QStringLiteral(
            "INSERT INTO FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_FORMATO, "
            "DAFO_LONG, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_ITEM, DAFO_INI) "
            "SELECT TIDO_COD, CAST(? AS VARCHAR(4)), DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_FORMATO, DAFO_LONG, "
            "DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_ITEM, DAFO_INI "
            "FROM FORMATO_DATOS WHERE TIDO_COD = ? AND PREF_PRE = ?"));
        datos.bindAll(p);
        datos.execute();
        db::Statement lineas(tr, QStringLiteral(
            "INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_X, FOLI_Y, FOLI_POSX, FOLI_POSY, "
            "FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN) "
            "SELECT TIDO_COD, CAST(? AS VARCHAR(4)), FOLI_ITEM, FOLI_TIPO, FOLI_X, FOLI_Y, FOLI_POSX, FOLI_POSY, FOLI_CADENA, "
            "FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN FROM FORMATO_LINEAS WHERE TIDO_COD = ? AND PREF_PRE = ?"));
        lineas.bindAll(p);
        lineas.execute();
        tr.commit();
        return true;
    } catch (const db::DbError &e) {
        // The target already has a layout, so the user is told which one by the type's long name.
        // The transaction object is gone by now, since the exception left its block, and the name
        // is read outside it.
        if (e.has(db::code::UniqueKeyViolation)) {
            const QString nombre = fdm->Velquor
                                       .selectValue(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo})
                                       .toString();
            ui::dialogs().error(QStringLiteral("Ya existe un formato de ") + nombre + QStringLiteral(" con el prefijo ") +
                                nuevo + u'.');
        } else {
            fdm->ENoManejada(e);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return false;
}

QString acciones_mover()
{
    // One letter for each entry of CbOpciones in TFmoverforma, in the same order: index 0 is R, to
    // the right; index 3 is D, down; index 4 is M, halve vertically; index 7 is X, double
    // horizontally. Reordering one list without the other would run the wrong action on the
    // layout.
    return QStringLiteral("RLUDMYCX");
}

bool mueva_formato(int tipo, const QString &prefijo, int posiciones, int desde, int hasta, QChar accion)
{
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement s(tr, QStringLiteral("execute procedure MOVER_FORMATO(?, ?, ?, ?, ?, ?)"));
        // The count, the limits and the letter go to the procedure as given: nothing here checks
        // their ranges, so that is up to the caller.
        s.bindAll({tipo, prefijo, posiciones, desde, hasta, QString(accion)});
        s.execute();
        tr.commit();
        return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
}

// --- Tfformatos ------------------------------------------------------------------------------------------

Tfformatos::Tfformatos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfformatos"));
    setWindowTitle(QStringLiteral("Formatos de impresión"));
    QFormatos = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QFormatos"), this);
    // Only document types of the inventory module are listed. The order by type and then prefix
    // keeps the layouts of one type together.
    QFormatos->setCommandText(QStringLiteral(
        "select f.tido_cod, tido_nomlargo, pref_pre from formatos f, tipo_documento t "
        "where f.tido_cod = t.tido_cod and t.tido_modulo = 'INVENTARIO' order by f.tido_cod, pref_pre"));
    QFormatos->setReadOnly(true);
    // The list shows the type's long name and the prefix; the type's code only identifies the row.
    QFormatos->addField(QStringLiteral("TIDO_COD"), db::FieldType::Integer).visible = false;
    QFormatos->addField(QStringLiteral("TIDO_NOMLARGO"), db::FieldType::Text, 30).displayName =
        QStringLiteral("Tipo documento");
    QFormatos->addField(QStringLiteral("PREF_PRE"), db::FieldType::Text, 4).displayName = QStringLiteral("Prefijo");

    auto *layout = new QVBoxLayout(this);
    Rejilla = new ui::DataGrid(this);
    Rejilla->setModel(QFormatos);
    Rejilla->setExportName(QStringLiteral("Formatos"));
    Rejilla->setPrintTitle(QStringLiteral("Formatos de impresión"));
    connect(Rejilla, &QAbstractItemView::doubleClicked, this, [this] { modifique(); });
    layout->addWidget(Rejilla);

    PnCopia = new QFrame(this);
    PnCopia->setFrameShape(QFrame::StyledPanel);
    auto *copia = new QHBoxLayout(PnCopia);
    copia->addWidget(new QLabel(QStringLiteral("Nuevo prefijo:"), PnCopia));
    CbPrefijo = new QComboBox(PnCopia);
    copia->addWidget(CbPrefijo);
    BtCopiarPanel = new QPushButton(QStringLiteral("F2: Copiar"), PnCopia);
    BtCancelarCopia = new QPushButton(QStringLiteral("ESC: Cancelar"), PnCopia);
    copia->addWidget(BtCopiarPanel);
    copia->addWidget(BtCancelarCopia);
    // Whether this panel is hidden is also the state of the screen: functionKey() and leave() test
    // it to decide what F2 and leaving mean.
    PnCopia->hide();
    layout->addWidget(PnCopia);

    auto *botones = new QHBoxLayout;
    BtNuevo = new QPushButton(QStringLiteral("F5: Nuevo"), this);
    BtModificar = new QPushButton(QStringLiteral("F4: Modificar"), this);
    BtBorrar = new QPushButton(QStringLiteral("F3: Borrar"), this);
    BtCopiar = new QPushButton(QStringLiteral("F8: Copiar"), this);
    BtSalir = new QPushButton(QStringLiteral("ESC:Salir"), this);
    for (QPushButton *b : {BtNuevo, BtModificar, BtBorrar, BtCopiar, BtSalir})
        botones->addWidget(b);
    layout->addLayout(botones);
    connect(BtNuevo, &QPushButton::clicked, this, &Tfformatos::nuevo);
    connect(BtModificar, &QPushButton::clicked, this, &Tfformatos::modifique);
    connect(BtBorrar, &QPushButton::clicked, this, &Tfformatos::borre);
    connect(BtCopiar, &QPushButton::clicked, this, &Tfformatos::muestre_copia);
    connect(BtSalir, &QPushButton::clicked, this, &Tfformatos::leave);
    connect(BtCopiarPanel, &QPushButton::clicked, this, &Tfformatos::copie);
    connect(BtCancelarCopia, &QPushButton::clicked, this, &Tfformatos::cancele_copia);

    resize(520, 400);
    finishCreation();
    refresque();
}

bool Tfformatos::event(QEvent *e)
{
    // The list is read again whenever the window becomes active (a screen it opened may have
    // changed the layouts).
    if (e->type() == QEvent::WindowActivate && QFormatos)
        refresque();
    return ui::ScreenBase::event(e);
}

void Tfformatos::refresque()
{
    // Closed (when the screen is made, or after a read that failed) the list is opened; open, it is
    // read again. A read that fails tells the error handler and leaves the set closed; the message it
    // shows may activate the window again, so a read never starts inside another one.
    if (refrescando_)
        return;
    // The guard resets the flag on every way out, an exception included. If it stayed set, the
    // list would never be read again.
    const QScopedValueRollback<bool> leyendo(refrescando_, true);
    if (QFormatos->isActive())
        QFormatos->refresh();
    else
        QFormatos->open();
}

int Tfformatos::tipo_actual() const
{
    return QFormatos->value(QStringLiteral("TIDO_COD")).toInt();
}

QString Tfformatos::prefijo_actual() const
{
    return QFormatos->value(QStringLiteral("PREF_PRE")).toString();
}

bool Tfformatos::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        nuevo();
        return true;
    case Qt::Key_F4:
        modifique();
        return true;
    case Qt::Key_F3:
        borre();
        return true;
    case Qt::Key_F2:
        // F2 belongs to the copy panel; with the panel closed the key is reported as not handled.
        // isHidden() tells whether the panel itself was hidden, even while the whole window is not
        // showing.
        if (!PnCopia->isHidden()) {
            copie();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Tfformatos::leave()
{
    // Leaving goes in two steps while the copy panel is open: the first call only closes the
    // panel, the next one leaves the screen.
    if (!PnCopia->isHidden()) {
        cancele_copia();
        return;
    }
    ui::ScreenBase::leave();
}

void Tfformatos::nuevo()
{
    abra(QStringLiteral("Tfdefformato"));
}

void Tfformatos::modifique()
{
    // With no row there is no pair to hand over. After the message the screen itself is left, or
    // just the copy panel if that is open.
    if (QFormatos->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No Existe un Documento A modificar"));
        leave();
        return;
    }
    // Both fields must be written before the screen is opened, because abra() passes nothing but
    // the class name.
    fdm->tipo_formato = tipo_actual();
    fdm->prefijo_formato = prefijo_actual();
    abra(QStringLiteral("Tfmodformato"));
}

void Tfformatos::borre()
{
    if (QFormatos->isEmpty())
        return;
    // The pair is taken before the question is asked. Closing the dialog can activate this window
    // again, which makes event() read the list anew, so reading the current row afterwards could
    // delete a layout other than the one the user confirmed.
    const int tipo = tipo_actual();
    const QString prefijo = prefijo_actual();
    const QString pregunta = QStringLiteral("Esta seguro de borrar el formato de ") +
                             QFormatos->value(QStringLiteral("TIDO_NOMLARGO")).toString() + u' ' + prefijo + u'?';
    if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
        return;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from formatos where tido_cod = ? and pref_pre = ?"), {tipo, prefijo});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Read again after a failed delete too, so the list shows what the database really holds.
    refresque();
}

void Tfformatos::muestre_copia()
{
    if (QFormatos->isEmpty())
        return;
    CbPrefijo->clear();
    try {
        // Offers the prefixes of the current row's document type, since a copy changes the prefix
        // and keeps the type. If the read fails, the method ends before the panel is shown.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select pref_pre from prefijos where tido_cod = ? order by pref_pre"),
                                                    {tipo_actual()}))
            CbPrefijo->addItem(r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // A combo box selects its first entry by itself when it is filled. Clearing that makes the
    // user choose, and copie() takes an empty choice as nothing to copy.
    CbPrefijo->setCurrentIndex(-1);
    PnCopia->show();
    CbPrefijo->setFocus();
}

void Tfformatos::copie()
{
    // Hidden before the choice is tested, so F2 without a prefix simply closes the panel.
    PnCopia->hide();
    const QString nuevo = CbPrefijo->currentText().trimmed();
    if (nuevo.isEmpty())
        return;
    // The result is not needed: copie_formato() has already told the user about a failure, and the
    // list is read again either way.
    copie_formato(tipo_actual(), prefijo_actual(), nuevo);
    refresque();
}

void Tfformatos::cancele_copia()
{
    PnCopia->hide();
    // The focus may have been in the panel that was just hidden, so it is given back to the list.
    Rejilla->setFocus();
}

// --- TFmoverforma ----------------------------------------------------------------------------------------

TFmoverforma::TFmoverforma(QWidget *parent)
    : ui::ScreenBase(parent), tipo_(fdm->tipo_formato), prefijo_(fdm->prefijo_formato)
{
    // The layout is fixed from here on: the pair was copied into tipo_ and prefijo_, so choosing
    // another row in the list later does not change what this window moves.
    setObjectName(QStringLiteral("TFmoverforma"));
    setWindowTitle(QStringLiteral("Mover Formato"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    CbOpciones = new QComboBox(this);
    // The order is tied to two places: the letters of acciones_mover(), picked by index, and
    // elija_opcion(), which takes the first four entries as moves.
    CbOpciones->addItems({QStringLiteral("Mover a la derecha"), QStringLiteral("Mover a la izquierda"),
                          QStringLiteral("Mover hacia arriba"), QStringLiteral("Mover hacia abajo"),
                          QStringLiteral("Reducir verticalmente a la mitad"), QStringLiteral("Reducir horizontalmente a la mitad"),
                          QStringLiteral("Expandir verticalmente al doble"), QStringLiteral("Expandir horizontalmente al doble")});
    EdPosiciones = new QLineEdit(this);
    EdDesde = new QLineEdit(this);
    EdHasta = new QLineEdit(this);
    form->addRow(QStringLiteral("Opciones"), CbOpciones);
    form->addRow(QStringLiteral("Numero de posiciones:"), EdPosiciones);
    form->addRow(QStringLiteral("Empezando en:"), EdDesde);
    form->addRow(QStringLiteral("Terminando en:"), EdHasta);
    layout->addLayout(form);
    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    layout->addLayout(botones);
    connect(CbOpciones, &QComboBox::currentIndexChanged, this, &TFmoverforma::elija_opcion);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, &TFmoverforma::leave);
    CbOpciones->setCurrentIndex(0);
    // Filling the combo box has already selected entry 0, so the line above changes nothing and
    // emits no signal. This call sets the state of the positions box for the first time.
    elija_opcion(0);
    finishCreation();
}

void TFmoverforma::elija_opcion(int indice)
{
    // Entries 0 to 3 shift by a number of positions; 4 to 7 halve or double, where a number has no
    // meaning. For those the box is cleared as well as disabled, so that grabe() reads it as empty
    // and passes 0 and not a number left from an earlier move.
    const bool mueve = indice < 4;
    if (!mueve)
        EdPosiciones->clear();
    EdPosiciones->setEnabled(mueve);
}

bool TFmoverforma::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

bool TFmoverforma::grabe()
{
    // Each box as a whole number; an empty box takes its default.
    struct Caja {
        QLineEdit *edit;
        int vacio;
        int valor = 0;
    } cajas[] = {{EdPosiciones, 0}, {EdDesde, 0}, {EdHasta, 2000}};
    // The boxes are read in full before the database is touched. With 5, 10 and an empty last box
    // the call gets 5, 10 and 2000; with "abc" in the second, the handler is told and nothing
    // moves. Signs are accepted, so a negative number passes.
    for (Caja &c : cajas) {
        const QString texto = c.edit->text().trimmed();
        if (texto.isEmpty()) {
            c.valor = c.vacio;
            continue;
        }
        bool ok = false;
        c.valor = texto.toInt(&ok);
        if (!ok) {
            fdm->ENoManejada(QStringLiteral("'") + texto + QStringLiteral("' no es un valor entero válido"));
            return false;
        }
    }
    // currentIndex() is -1 when nothing is selected; the lower limit keeps at() inside the string.
    const int indice = std::max(0, CbOpciones->currentIndex());
    // On failure the window stays open with its boxes as typed, so the user can try again; only a
    // committed change closes it.
    if (!mueva_formato(tipo_, prefijo_, cajas[0].valor, cajas[1].valor, cajas[2].valor, acciones_mover().at(indice)))
        return false;
    leave();
    return true;
}

// --- registry --------------------------------------------------------------------------------------------

void registrar_pantallas_formatos()
{
    // Screens are made by name, so these texts must match the ones given to abra(). The
    // registration has to run before a screen is asked for. It also covers the two layout editors
    // that the list opens, which are defined elsewhere. Each factory call makes a new screen under
    // the given parent.
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfformatos"),
                                             [](QWidget *parent) { return new Tfformatos(parent); });
    RegistroPantallas::instancia().registrar(QStringLiteral("TFmoverforma"),
                                             [](QWidget *parent) { return new TFmoverforma(parent); });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfdefformato"),
                                             [](QWidget *parent) { return new Tfdefformato(parent); });
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfmodformato"),
                                             [](QWidget *parent) { return new Tfmodformato(parent); });
}
