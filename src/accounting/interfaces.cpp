/*
 * Maintains the rules that tie an inventory document type and prefix to accounting accounts, in a
 * list screen and an editor that serves both new and existing interfaces. The list opens the
 * editor in the same MDI area and reads its rows again whenever its window is activated, which is
 * how saved changes show up. The editor holds a header dataset with two details, the NIIF row and
 * the additional accounts, and the boxes are copied into them only when saving. The table kReglas
 * links the boxes of both books to their columns, so loading and saving walk the same four
 * entries. The flag cargando_ keeps the change handlers quiet while code fills the boxes.
 */
#include "accounting/interfaces.h"

#include "accounting/dmcnt.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/pantallamaestra.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kSinAccesoInterfaz = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// One accounting rule: the column with its code, the column with its fixed account, and the codes
// offered for each book. The column names are shared by INTERFAZ_INVENTARIO and
// INTERFAZ_INVENTARIO_NIIF, so a single entry serves both tables.
struct Regla {
    const char *regla, *cuenta, *titulo;
    QStringList codigos, codigosNiif;
};
// The position of an entry is also the index into CbReglas, EdCuentas, their NIIF counterparts and
// the label arrays of the editor, so the order has to change in all of them together. The first
// code of a list matters too: muestre falls back to it when a stored code is not in the list. For
// the total, the NIIF book offers no "A".
const Regla kReglas[4] = {
    {"ININ_BASE", "ININ_CTABASE", "Inventario", {"A", "T", "K", "N"}, {"A", "T", "K", "N"}},
    {"ININ_IVAV", "ININ_CTAIVA", "I.V.A.", {"A", "K", "N"}, {"A", "K", "N"}},
    {"ININ_CONSUMO", "ININ_CTACONSUMO", "Impoconsumo", {"A", "K", "N"}, {"A", "K", "N"}},
    {"ININ_TOTAL", "ININ_CTACIERRE", "Total", {"T", "K", "A", "N"}, {"T", "K", "N"}},
};

// A new additional account refused on the new screen: its message was shown already.
const QString kCuentaRechazada = QStringLiteral("cuenta adicional rechazada");

// Opens a screen beside the reference screen. This works when the direct parent of the reference
// is an MDI sub-window; otherwise the new screen is shown as a window of its own. Both the screen
// and its sub-window delete themselves on closing, so callers keep no pointer to them.
void abra_en_principal(QWidget *pantalla, QWidget *referencia)
{
    QMdiSubWindow *sub = referencia ? qobject_cast<QMdiSubWindow *>(referencia->parentWidget()) : nullptr;
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow *nueva = area->addSubWindow(pantalla);
        nueva->setAttribute(Qt::WA_DeleteOnClose);
        ui::placeCentred(nueva);
        nueva->show();
    } else {
        pantalla->show();
    }
}

}  // namespace

// Tells whether the user may change interfaces and shows the warning itself when not. Callers just
// stop on false and add no message.
bool acceso_interfaces()
{
    if (fdm->valide_acceso(QStringLiteral("INVENTARIO"), 137))
        return true;
    ui::dialogs().warning(kSinAccesoInterfaz);
    return false;
}

// --- the list ------------------------------------------------------------------------------------

Tfinterfaces::Tfinterfaces(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfinterfaces"));
    setWindowTitle(QStringLiteral("Interfaces inventario"));
    setFixedSize(601, 306);
    auto *raiz = new QVBoxLayout(this);

    QInterfaces = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QInterfaces"), this);
    QInterfaces->setObjectName(QStringLiteral("QInterfaces"));
    QInterfaces->setProviderName(QStringLiteral("PInterfaces"));
    // ININ_ID and TIDO_COD are read for the code and hidden later in refresque. The id at the end
    // of the ordering keeps interfaces with the same document and prefix in a steady order.
    QInterfaces->setCommandText(QStringLiteral(
        "select t.TIDO_NOMLARGO, i.PREF_PRE, i.ININ_NOMBRE, i.TICO_COD, i.PRCO_PREF, i.ININ_CONFIRMAR, i.ININ_ID, i.TIDO_COD "
        "from INTERFAZ_INVENTARIO i, TIPO_DOCUMENTO t where t.TIDO_COD = i.TIDO_COD order by t.TIDO_NOMLARGO, i.PREF_PRE, i.ININ_ID"));
    GrInterfaces = new ui::DataGrid(this);
    GrInterfaces->setObjectName(QStringLiteral("GrInterfaces"));
    GrInterfaces->setExportName(QStringLiteral("InterfInv"));
    GrInterfaces->setPrintTitle(QStringLiteral("Interfaces inventario"));
    GrInterfaces->setSearchTimeout(fdm->duracion_busquedas);
    // Cells cannot be edited in place, which leaves the double click free to open the editor.
    GrInterfaces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(GrInterfaces, 1);

    PnCopia = new QWidget(this);
    PnCopia->setObjectName(QStringLiteral("PnCopia"));
    auto *copia = new QHBoxLayout(PnCopia);
    copia->setContentsMargins(0, 0, 0, 0);
    CbNuevoPrefijo = new QComboBox(PnCopia);
    CbNuevoPrefijo->setObjectName(QStringLiteral("CbNuevoPrefijo"));
    auto *lbPrefijo = new QLabel(QStringLiteral("Nuevo &prefijo:"), PnCopia);
    lbPrefijo->setBuddy(CbNuevoPrefijo);
    BtCopiarOk = new QPushButton(QStringLiteral("F2: Copiar"), PnCopia);
    BtCopiarOk->setObjectName(QStringLiteral("BtCopiarOk"));
    BtCopiarCancelar = new QPushButton(QStringLiteral("ESC: Cancelar"), PnCopia);
    BtCopiarCancelar->setObjectName(QStringLiteral("BtCopiarCancelar"));
    copia->addWidget(lbPrefijo);
    copia->addWidget(CbNuevoPrefijo, 1);
    copia->addWidget(BtCopiarOk);
    copia->addWidget(BtCopiarCancelar);
    CbNuevoPrefijo->setProperty("acceptsEscape", false);
    PnCopia->hide();
    raiz->addWidget(PnCopia);

    auto *botones = new QHBoxLayout;
    BtBorrar = new QPushButton(QStringLiteral("F3: Borrar"), this);
    BtModificar = new QPushButton(QStringLiteral("F4: Modificar"), this);
    BtNuevo = new QPushButton(QStringLiteral("F5: Nuevo"), this);
    BtCopiar = new QPushButton(QStringLiteral("F8: Copiar"), this);
    int n = 0;
    for (QPushButton *b : {BtBorrar, BtModificar, BtNuevo, BtCopiar}) {
        // The names are picked by position, so this list must keep the order of the buttons in the
        // loop.
        b->setObjectName(QStringList{QStringLiteral("BtBorrar"), QStringLiteral("BtModificar"), QStringLiteral("BtNuevo"),
                                     QStringLiteral("BtCopiar")}[n++]);
        // The buttons take no focus, so clicking one leaves the keyboard in the grid.
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtBorrar, &QPushButton::clicked, this, [this] { borre(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { modifique(); });
    connect(BtNuevo, &QPushButton::clicked, this, [this] { nueva(); });
    connect(BtCopiar, &QPushButton::clicked, this, [this] { muestre_copia(); });
    connect(BtCopiarOk, &QPushButton::clicked, this, [this] { copie(); });
    connect(BtCopiarCancelar, &QPushButton::clicked, this, [this] {
        PnCopia->hide();
        GrInterfaces->setFocus();
    });
    connect(GrInterfaces, &QAbstractItemView::doubleClicked, this, [this] { modifique(); });
    finishCreation();
    refresque();
}

Tfinterfaces::~Tfinterfaces() = default;

// Reads the list again while keeping the user's place. The current id is noted before the dataset
// closes, and the row is looked up by that id afterwards; on the first call, or with an empty
// list, there is no id and nothing is looked up. If the query cannot be opened, the method ends
// before touching the columns.
void Tfinterfaces::refresque()
{
    const QVariant actual = QInterfaces->isActive() && !QInterfaces->isEmpty() ? QInterfaces->value(QStringLiteral("ININ_ID")) : QVariant();
    QInterfaces->close();
    if (!QInterfaces->open())
        return;
    QInterfaces->setReadOnly(true);
    const std::pair<const char *, const char *> titulos[] = {{"TIDO_NOMLARGO", "Documento"}, {"PREF_PRE", "Prefijo"},
                                                             {"ININ_NOMBRE", "Interfaz"},   {"TICO_COD", "Tipo Conta"},
                                                             {"PRCO_PREF", "Pref Conta"},   {"ININ_CONFIRMAR", "Conf."}};
    for (const auto &[c, t] : titulos)
        QInterfaces->setDisplayName(QString::fromLatin1(c), QString::fromUtf8(t));
    // Both stay in the dataset because borre, modifique, copie and the repositioning below need
    // the id; they are just not shown.
    QInterfaces->setFieldVisible(QStringLiteral("ININ_ID"), false);
    QInterfaces->setFieldVisible(QStringLiteral("TIDO_COD"), false);
    if (GrInterfaces->model() != QInterfaces)
        GrInterfaces->setModel(QInterfaces);
    GrInterfaces->setCheckColumn(QStringLiteral("ININ_CONFIRMAR"));
    if (actual.isValid())
        QInterfaces->locate(QStringLiteral("ININ_ID"), actual);
}

// Coming back to this window reloads the list, so an interface saved or created in the editor
// appears without any signal between the two screens. Activations that arrive before the first
// successful opening are passed on without a reload.
bool Tfinterfaces::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && QInterfaces && QInterfaces->isActive())
        refresque();
    return ui::ScreenBase::event(evento);
}

void Tfinterfaces::borre()
{
    if (QInterfaces->isEmpty() || QInterfaces->value(QStringLiteral("ININ_ID")).toInt() <= 0)
        return;
    if (!acceso_interfaces())
        return;
    // The id is held in a variable before the question is asked. Closing the dialog can activate
    // this window again, which reloads the list through event, and the deletion must still apply
    // to the interface the user was asked about.
    const int id = QInterfaces->value(QStringLiteral("ININ_ID")).toInt();
    if (ui::dialogs().question(QStringLiteral("Esta seguro de borrar la interfaz de ") + QInterfaces->text(QStringLiteral("TIDO_NOMLARGO")) +
                               QStringLiteral(" ") + QInterfaces->text(QStringLiteral("PREF_PRE")) + QStringLiteral("?")) !=
        ui::Answer::Yes)
        return;
    try {
        fdm->Velquor.execute(QStringLiteral("delete from INTERFAZ_INVENTARIO where ININ_ID = ?"), {id});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // The list is read again after a failed deletion too, so it shows what the database really
    // holds.
    refresque();
}

// Opens the editor without asking for the permission, because the editor asks for it in grabe. A
// user without it can look at an interface but not save it.
void Tfinterfaces::modifique()
{
    if (QInterfaces->isEmpty())
        return;
    const int id = QInterfaces->value(QStringLiteral("ININ_ID")).toInt();
    abra_en_principal(ui::ScreenBase::create<Tfmodinterfaz>(id), this);
}

void Tfinterfaces::nueva() { abra_en_principal(ui::ScreenBase::create<Tfnvainterfaz>(), this); }

// Offers the prefixes of the current row's document type and shows the copy panel. The type is
// matched by its long name, restricted to the inventory module. If the query fails, the panel
// stays hidden.
void Tfinterfaces::muestre_copia()
{
    if (QInterfaces->isEmpty())
        return;
    CbNuevoPrefijo->clear();
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select p.PREF_PRE from PREFIJOS p, TIPO_DOCUMENTO d where d.TIDO_COD = p.TIDO_COD and "
                           "d.TIDO_MODULO = 'INVENTARIO' and d.TIDO_NOMLARGO = ? order by p.PREF_PRE"),
            {QInterfaces->text(QStringLiteral("TIDO_NOMLARGO"))});
        for (const db::Row &r : filas)
            CbNuevoPrefijo->addItem(r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // Nothing is selected at first, so the user has to choose. copie takes an empty prefix as no
    // choice and leaves without copying.
    CbNuevoPrefijo->setCurrentIndex(-1);
    PnCopia->show();
    CbNuevoPrefijo->setFocus();
}

// Copies the current interface under the chosen prefix, with a new id. The panel closes first in
// every case, refusals included; hiding it does not clear the combo box, so the prefix can still
// be read afterwards. False covers a missing prefix, an empty list, a refused permission and a
// database error.
bool Tfinterfaces::copie()
{
    PnCopia->hide();
    GrInterfaces->setFocus();
    const QString prefijo = CbNuevoPrefijo->currentText();
    if (prefijo.isEmpty() || QInterfaces->isEmpty())
        return false;
    if (!acceso_interfaces())
        return false;
    const int id = QInterfaces->value(QStringLiteral("ININ_ID")).toInt();
    try {
        // The interface, its NIIF rules and its additional accounts are copied together or not at all.
        db::Transaction tr(fdm->Velquor);
        // The new id is fetched inside the same transaction as the inserts. The inner block ends
        // the life of the statement before the inserts begin.
        int nuevo = 0;
        {
            db::Statement s(tr, QStringLiteral("select ID from CAMBIE_ID_INTINVENTARIO"));
            s.execute();
            if (s.fetch()) {
                nuevo = s.value(0).toInt();
                s.closeCursor();
            }
        }
        // Each statement reads the source rows and writes them back under the new id. The casts
        // are there because a parameter in a select list has no column to take its type from. The
        // first statement takes four parameters and the other two take just the new id and the
        // source id. A source without a NIIF row or without additional accounts simply copies no
        // rows there.
        const char *sentencias[] = {
            "insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, ININ_CTACIERRE, ININ_BASE, ININ_CONSUMO, "
            "ININ_TOTAL, ININ_CONFIRMAR, TICO_COD, PRCO_PREF, ININ_IVAV, ININ_CTABASE, ININ_CTAIVA, ININ_CTACONSUMO, ININ_CENTRO, "
            "ININ_USUARIO, ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC) "
            "select cast(? as integer), TIDO_COD, cast(? as varchar(4)), ININ_NOMBRE, ININ_CTACIERRE, ININ_BASE, ININ_CONSUMO, "
            "ININ_TOTAL, ININ_CONFIRMAR, TICO_COD, PRCO_PREF, ININ_IVAV, ININ_CTABASE, ININ_CTAIVA, ININ_CTACONSUMO, ININ_CENTRO, "
            "cast(? as varchar(10)), ININ_CODPROY, ININ_CODCENT, ININ_CODSUBC from INTERFAZ_INVENTARIO where ININ_ID = ?",
            "insert into INTERFAZ_INVENTARIO_NIIF (ININ_ID, ININ_CTACIERRE, ININ_BASE, ININ_CONSUMO, ININ_TOTAL, ININ_IVAV, "
            "ININ_CTABASE, ININ_CTAIVA, ININ_CTACONSUMO) "
            "select cast(? as integer), ININ_CTACIERRE, ININ_BASE, ININ_CONSUMO, ININ_TOTAL, ININ_IVAV, ININ_CTABASE, ININ_CTAIVA, "
            "ININ_CTACONSUMO from INTERFAZ_INVENTARIO_NIIF where ININ_ID = ?",
            "insert into INTERFAZ_INVENTARIO_CTAS (ININ_ID, INIC_ITEM, INIC_CUENTA, INIC_BASE, INIC_PORC, INIC_VALOR, INIC_DB, INIC_CN) "
            "select cast(? as integer), INIC_ITEM, INIC_CUENTA, INIC_BASE, INIC_PORC, INIC_VALOR, INIC_DB, INIC_CN "
            "from INTERFAZ_INVENTARIO_CTAS where ININ_ID = ?"};
        {
            db::Statement s(tr, QString::fromLatin1(sentencias[0]));
            // The order follows the question marks in the text. Copying interface 12 to prefix B1
            // with new id 40 binds 40, B1, the current user and 12 here, then 40 and 12 for each
            // of the remaining statements. The copy is thus recorded under the user who made it,
            // not under that of the source.
            s.bindAll({nuevo, prefijo, fdm->usuario_actual, id});
            s.execute();
        }
        for (int i = 1; i < 3; ++i) {
            db::Statement s(tr, QString::fromLatin1(sentencias[i]));
            s.bindAll({nuevo, id});
            s.execute();
        }
        tr.commit();
        // Set after the commit, so it does not name a copy that was not stored.
        ultima_copia = nuevo;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    refresque();
    return true;
}

// F2 belongs to the copy panel and is reported as handled only while the panel is visible. At
// other times it returns false, like the keys this screen does not know.
bool Tfinterfaces::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F3: borre(); return true;
    case Qt::Key_F4: modifique(); return true;
    case Qt::Key_F5: nueva(); return true;
    case Qt::Key_F8: muestre_copia(); return true;
    case Qt::Key_F2:
        if (PnCopia->isVisible()) {
            copie();
            return true;
        }
        return false;
    default: return false;
    }
}

// --- new and modify --------------------------------------------------------------------------------

EditorInterfaz::EditorInterfaz(bool nueva, int id, QWidget *parent) : ui::ScreenBase(parent), nueva_(nueva)
{
    setWindowTitle(nueva ? QStringLiteral("Nueva interface contable") : QStringLiteral("Modificar interface contable"));
    setFixedSize(571, nueva ? 378 : 400);
    // Stays set until the end of the constructor. The rule boxes are connected while they are
    // built, and without the flag muestre would set off regla_cambiada. Putting the NIIF boxes on
    // "N" for an existing interface without a NIIF row would then already append one, just by
    // opening the screen.
    cargando_ = true;

    TInterfaz = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TInterfaz"), this);
    TInterfaz->setObjectName(QStringLiteral("TInterfaz"));
    TInterfaz->setProviderName(QStringLiteral("TInterfaz"));
    TInterfaz->setCommandText(QStringLiteral("select * from INTERFAZ_INVENTARIO where ININ_ID = :ID"));
    TInterfaz->setUpdateTable(QStringLiteral("INTERFAZ_INVENTARIO"));
    TInterfaz->setKeyFields({QStringLiteral("ININ_ID")});
    // A new interface asks for id -1, which opens the query for its columns without loading an
    // existing interface; the row itself is appended further down.
    TInterfaz->setParam(QStringLiteral("ID"), nueva ? -1 : id);
    TInterfazNiif = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TInterfazNiif"), this);
    TInterfazNiif->setObjectName(QStringLiteral("TInterfazNiif"));
    TInterfazNiif->setProviderName(QStringLiteral("TInterfazNiif"));
    TInterfazNiif->setCommandText(QStringLiteral("select * from INTERFAZ_INVENTARIO_NIIF where ININ_ID = :ININ_ID"));
    TInterfazNiif->setUpdateTable(QStringLiteral("INTERFAZ_INVENTARIO_NIIF"));
    TInterfazNiif->setKeyFields({QStringLiteral("ININ_ID")});
    TCuentas = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TCuentas"), this);
    TCuentas->setObjectName(QStringLiteral("TCuentasInterfaz"));
    TCuentas->setProviderName(QStringLiteral("TInterfazCtas"));
    TCuentas->setCommandText(QStringLiteral("select * from INTERFAZ_INVENTARIO_CTAS where ININ_ID = :ININ_ID order by INIC_ITEM"));
    TCuentas->setUpdateTable(QStringLiteral("INTERFAZ_INVENTARIO_CTAS"));
    TCuentas->setKeyFields({QStringLiteral("ININ_ID"), QStringLiteral("INIC_ITEM")});
    // Both details follow the header through ININ_ID, which fills the parameter of the same name
    // in their queries. Their rows therefore need a current header row, which is why a new header
    // is posted in memory before the user types anything.
    TInterfaz->addDetail(TInterfazNiif, {QStringLiteral("ININ_ID")});
    TInterfaz->addDetail(TCuentas, {QStringLiteral("ININ_ID")});
    // Numbers each new account from a running counter and marks it as a debit. Numbers given in
    // this screen are not reused when a row is dropped, so gaps in INIC_ITEM are normal.
    TCuentas->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("INIC_ITEM"), ++contador_cuentas);
        ds.setValue(QStringLiteral("INIC_DB"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("INIC_CN"), QStringLiteral("N"));
    };
    // On a new interface an additional account is accepted only when prefix, name, voucher type
    // and accounting prefix are all filled in. Existing interfaces skip the test.
    TCuentas->beforePost = [this](db::ClientDataSet &) {
        if (nueva_ && (CbPrefijo->currentText().isEmpty() || EdNombre->text().trimmed().isEmpty() ||
                       CbComprobante->currentIndex() < 0 || CbPrefCnt->currentText().isEmpty())) {
            ui::dialogs().information(
                QStringLiteral("Debe indicar el prefijo del documento, nombre de interfaz y tipo y prefijo contable."));
            // The exception stops the post. Its text is a marker instead of a message for the
            // user: the error handler set in Tfnvainterfaz recognises it and stays silent, as the
            // explanation was shown just above.
            throw std::runtime_error(kCuentaRechazada.toStdString());
        }
    };
    ui::setDropNewRowWithoutKey(*TCuentas, {QStringLiteral("INIC_CUENTA")});

    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    CbDocumento = new QComboBox(this);
    CbDocumento->setObjectName(QStringLiteral("CbDocumento"));
    CbPrefijo = new QComboBox(this);
    CbPrefijo->setObjectName(QStringLiteral("CbPrefijo"));
    EdNombre = new QLineEdit(this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setMaxLength(60);
    CbComprobante = new QComboBox(this);
    CbComprobante->setObjectName(QStringLiteral("CbComprobante"));
    CbPrefCnt = new QComboBox(this);
    CbPrefCnt->setObjectName(QStringLiteral("CbPrefCnt"));
    auto etiqueta = [this](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(buddy);
        return l;
    };
    cab->addWidget(etiqueta(QStringLiteral("&Documento:"), CbDocumento), 0, 0);
    cab->addWidget(CbDocumento, 0, 1);
    cab->addWidget(etiqueta(QStringLiteral("&Prefijo:"), CbPrefijo), 0, 2);
    cab->addWidget(CbPrefijo, 0, 3);
    cab->addWidget(etiqueta(QStringLiteral("N&ombre:"), EdNombre), 1, 0);
    cab->addWidget(EdNombre, 1, 1, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Co&mprobante:"), CbComprobante), 2, 0);
    cab->addWidget(CbComprobante, 2, 1);
    cab->addWidget(etiqueta(QStringLiteral("P&ref. contable:"), CbPrefCnt), 2, 2);
    cab->addWidget(CbPrefCnt, 2, 3);
    raiz->addLayout(cab);

    PcReglas = new QTabWidget(this);
    PcReglas->setObjectName(QStringLiteral("PcReglas"));
    const char *letras[4] = {"&Inventario", "I.&V.A.", "Impo&consumo", "&Total"};
    const char *letrasNiif[4] = {"In&ventario", "&I.V.A.", "Impoc&onsumo", "T&otal"};
    // Builds the local book first and the NIIF book second with the same four rows. The order
    // fixes the tab numbers: 0 local, 1 NIIF and 2 the additional accounts added later.
    for (int libro = 0; libro < 2; ++libro) {
        const bool niif = libro == 1;
        auto *p = new QWidget;
        auto *g = new QGridLayout(p);
        for (int i = 0; i < 4; ++i) {
            auto *cb = new QComboBox(p);
            cb->addItems(niif ? kReglas[i].codigosNiif : kReglas[i].codigos);
            cb->setObjectName(QStringLiteral("CbRegla%1%2").arg(niif ? QStringLiteral("Niif") : QString()).arg(i));
            auto *ed = new QLineEdit(p);
            // The names run from EdCuenta0 to EdCuenta3 and from EdCuentaNiif0 to EdCuentaNiif3.
            // They are more than labels, since eventFilter looks for "Niif" in them to know which
            // chart of accounts to search.
            ed->setObjectName(QStringLiteral("EdCuenta%1%2").arg(niif ? QStringLiteral("Niif") : QString()).arg(i));
            ed->setMaxLength(20);
            // An account can be typed only with the rule "K", so the box starts disabled and is
            // opened by muestre or regla_cambiada.
            ed->setEnabled(false);
            ed->installEventFilter(this);
            auto *l = new QLabel(QString::fromUtf8(niif ? letrasNiif[i] : letras[i]), p);
            l->setBuddy(cb);
            g->addWidget(l, i, 0);
            g->addWidget(cb, i, 1);
            g->addWidget(ed, i, 2);
            (niif ? CbReglasNiif : CbReglas)[i] = cb;
            (niif ? EdCuentasNiif : EdCuentas)[i] = ed;
            // Connected after the codes were added, because filling an empty combo box already
            // moves its index from -1 to 0. The position and the book are captured, so one handler
            // serves all eight boxes.
            connect(cb, &QComboBox::currentIndexChanged, this, [this, i, niif] { regla_cambiada(i, niif); });
            connect(ed, &QLineEdit::editingFinished, this, [this, ed, niif] { cuenta_dejada(ed, niif); });
        }
        // Cost centre, project and sub-centre exist once per interface and are stored in the
        // header row, so they appear on the local tab alone.
        if (!niif) {
            CbCentro = new QComboBox(p);
            CbCentro->setObjectName(QStringLiteral("CbCentro"));
            CbCentro->addItems({QStringLiteral("B"), QStringLiteral("P")});
            EdProyecto = new QLineEdit(p);
            EdProyecto->setObjectName(QStringLiteral("EdProyecto"));
            EdCentro = new QLineEdit(p);
            EdCentro->setObjectName(QStringLiteral("EdCentro"));
            EdSubcentro = new QLineEdit(p);
            EdSubcentro->setObjectName(QStringLiteral("EdSubcentro"));
            for (QLineEdit *e : {EdProyecto, EdCentro, EdSubcentro})
                e->setMaxLength(4);
            auto *fila = new QHBoxLayout;
            fila->addWidget(etiqueta(QStringLiteral("C.Co&stos:"), CbCentro));
            fila->addWidget(CbCentro);
            fila->addWidget(etiqueta(QStringLiteral("Proy&ecto:"), EdProyecto));
            fila->addWidget(EdProyecto);
            fila->addWidget(etiqueta(QStringLiteral("Ce&ntro:"), EdCentro));
            fila->addWidget(EdCentro);
            fila->addWidget(etiqueta(QStringLiteral("S&ubC:"), EdSubcentro));
            fila->addWidget(EdSubcentro);
            g->addLayout(fila, 4, 0, 1, 3);
        }
        g->addWidget(new QLabel(QStringLiteral("A: Artículo T:Tercero K:Constante N:No mover"), p), 5, 0, 1, 3);
        PcReglas->addTab(p, niif ? QStringLiteral("NII&F") : QStringLiteral("Col&gap-Dec.2649"));
    }
    auto *pCuentas = new QWidget;
    auto *lc = new QVBoxLayout(pCuentas);
    GrCuentas = new ui::DataGrid(pCuentas);
    GrCuentas->setObjectName(QStringLiteral("GrCuentas"));
    GrCuentas->setExportName(QStringLiteral("InterfInvCtas"));
    lc->addWidget(GrCuentas);
    PcReglas->addTab(pCuentas, QStringLiteral("Cuent&as adicionales"));
    raiz->addWidget(PcReglas, 1);
    // On a new interface, opening the NIIF tab is what creates its NIIF row. If the user never
    // goes there, no NIIF row is saved. For an existing interface, looking at the tab changes
    // nothing, and the row is added on the first change of a rule.
    connect(PcReglas, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && nueva_)
            asegure_niif();
    });

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtCancelar = new QPushButton(QStringLiteral("ESC:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtCancelar}) {
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });

    cargue_documentos();
    try {
        // The item shows the name, or the code when there is no name, and carries the trimmed code
        // as its data. muestre trims the stored code before searching, so padded codes still
        // match.
        const QList<db::Row> tipos = fdm->Velquor.select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD"));
        for (const db::Row &r : tipos)
            CbComprobante->addItem(r.text(1).isEmpty() ? r.text(0) : r.text(1), r.text(0).trimmed());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }

    if (TInterfaz->open()) {
        if (nueva_) {
            TInterfaz->append();
            // Zero marks an interface that has not been given its real id. grabe asks the database
            // for one at the moment of saving, so a cancelled screen uses up no number.
            TInterfaz->setValue(QStringLiteral("ININ_ID"), 0);
            TInterfaz->setValue(QStringLiteral("ININ_CONFIRMAR"), QStringLiteral("N"));
            TInterfaz->setValue(QStringLiteral("ININ_BASE"), QStringLiteral("A"));
            TInterfaz->setValue(QStringLiteral("ININ_IVAV"), QStringLiteral("N"));
            TInterfaz->setValue(QStringLiteral("ININ_CONSUMO"), QStringLiteral("N"));
            TInterfaz->setValue(QStringLiteral("ININ_TOTAL"), QStringLiteral("T"));
            TInterfaz->setValue(QStringLiteral("ININ_CENTRO"), QStringLiteral("B"));
            TInterfaz->setValue(QStringLiteral("ININ_USUARIO"), fdm->usuario_actual);
            // The change handlers of these two boxes are not connected yet, so the prefixes that
            // belong to the first document and the first voucher type are loaded by hand below.
            CbDocumento->setCurrentIndex(CbDocumento->count() > 0 ? 0 : -1);
            CbComprobante->setCurrentIndex(CbComprobante->count() > 0 ? 0 : -1);
            if (CbDocumento->count() > 0)
                cargue_prefijos(CbDocumento->currentData().toInt(), QString());
            if (CbComprobante->count() > 0)
                cargue_prefijos_conta(CbComprobante->currentData().toString(), QString());
            // The new row is held posted in memory so its NIIF row and accounts can be typed; the
            // name is asked for when it is saved.
            TInterfaz->setRequired(QStringLiteral("ININ_NOMBRE"), false);
            TInterfaz->setRequired(QStringLiteral("PREF_PRE"), false);
            TInterfaz->setValue(QStringLiteral("TIDO_COD"), CbDocumento->currentData().toInt());
            TInterfaz->setValue(QStringLiteral("PREF_PRE"), CbPrefijo->currentText());
            TInterfaz->setValue(QStringLiteral("TICO_COD"), CbComprobante->currentData().toString());
            TInterfaz->setValue(QStringLiteral("PRCO_PREF"), CbPrefCnt->currentText());
            TInterfaz->post();
        } else if (!TInterfaz->isEmpty()) {
            TInterfaz->edit();
            TInterfaz->setValue(QStringLiteral("ININ_USUARIO"), fdm->usuario_actual);
            // The counter goes on from the highest stored item, so new accounts do not collide
            // with existing keys: with a maximum of 4 the next row gets 5, and with no accounts
            // coalesce gives 0 and the first row gets 1.
            contador_cuentas = fdm->Velquor
                                   .selectValue(QStringLiteral("select coalesce(max(INIC_ITEM), 0) from INTERFAZ_INVENTARIO_CTAS where ININ_ID = ?"),
                                                {id})
                                   .toInt();
        } else {
            ui::dialogs().information(QStringLiteral("La interfaz no existe."));
        }
    }
    GrCuentas->setModel(TCuentas);
    if (TCuentas->isActive()) {
        for (const QString &oculto : {QStringLiteral("ININ_ID"), QStringLiteral("INIC_ITEM"), QStringLiteral("INIC_CN")})
            TCuentas->setFieldVisible(oculto, false);
        TCuentas->setDisplayName(QStringLiteral("INIC_CUENTA"), QStringLiteral("Cuenta"));
        TCuentas->setDisplayName(QStringLiteral("INIC_BASE"), QStringLiteral("Base"));
        TCuentas->setDisplayName(QStringLiteral("INIC_PORC"), QStringLiteral("Porcentaje"));
        TCuentas->setDisplayName(QStringLiteral("INIC_VALOR"), QStringLiteral("Valor"));
        TCuentas->setDisplayName(QStringLiteral("INIC_DB"), QStringLiteral("Débito"));
    }
    GrCuentas->setPickList(QStringLiteral("INIC_BASE"), {QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Consumo"),
                                                         QStringLiteral("Total")});
    GrCuentas->setCheckColumn(QStringLiteral("INIC_DB"));
    GrCuentas->setNumberFormat(QStringLiteral("INIC_PORC"), nueva_ ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00"));
    GrCuentas->setNumberFormat(QStringLiteral("INIC_VALOR"), QStringLiteral("#,##0.00"));
    // Checks an account typed in the grid against the local chart. A text that starts with a
    // question mark opens the account search with the rest as the starting text, so ?11 searches
    // for 11. An unknown account is blanked and the cell is still accepted, which lets the user
    // leave it. An empty cell passes unchecked.
    GrCuentas->setCellCheck(QStringLiteral("INIC_CUENTA"), [](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty())
            return true;
        if (texto.startsWith(u'?')) {
            QString elegida;
            ValidadorCuentas *v = validador_cuentas();
            if (v && v->seleccione_cuenta(false, texto.mid(1), elegida, true))
                valor = elegida;
            return true;
        }
        if (!fdmcnt->valide_cuenta(texto))
            valor = QString();
        return true;
    });
    // Runs before the two connections below, so loading the stored document and voucher type does
    // not count as a choice by the user and does not replace the stored prefixes.
    muestre();
    connect(CbDocumento, &QComboBox::currentIndexChanged, this, [this] { documento_elegido(); });
    connect(CbComprobante, &QComboBox::currentIndexChanged, this, [this] { comprobante_elegido(); });
    cargando_ = false;
}

EditorInterfaz::~EditorInterfaz() = default;

// Gives 0 both when no interface is loaded and while a new one has not yet received its id.
int EditorInterfaz::id() const
{
    return TInterfaz->isActive() && !TInterfaz->isEmpty() ? TInterfaz->value(QStringLiteral("ININ_ID")).toInt() : 0;
}

// A new interface can be made only for document types with TIDO_INVE set to "S". When modifying,
// all inventory types are listed, so the type of an older interface can still be found and shown.
// The code travels as the item data.
void EditorInterfaz::cargue_documentos()
{
    try {
        const QList<db::Row> tipos = fdm->Velquor.select(
            nueva_ ? QStringLiteral("select TIDO_COD, TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_MODULO = 'INVENTARIO' and "
                                    "TIDO_INVE = 'S' order by TIDO_COD")
                   : QStringLiteral("select TIDO_COD, TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_MODULO = 'INVENTARIO' order by TIDO_COD"));
        for (const db::Row &r : tipos)
            CbDocumento->addItem(r.text(1), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Fills the prefixes of a document type and selects one: the first when elegido is empty,
// otherwise the one asked for. The previous value of cargando_ is restored instead of being
// cleared, because the constructor calls this while the flag must stay set.
void EditorInterfaz::cargue_prefijos(int tipo, const QString &elegido)
{
    const bool antes = cargando_;
    cargando_ = true;
    CbPrefijo->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PREF_PRE from PREFIJOS where TIDO_COD = ? order by PREF_PRE"), {tipo}))
            CbPrefijo->addItem(r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbPrefijo->setCurrentIndex(elegido.isEmpty() ? (CbPrefijo->count() > 0 ? 0 : -1) : CbPrefijo->findText(elegido));
    // A stored prefix that is no longer defined is added to the end and selected. With A1 and B1
    // in the list and B2 stored, findText gives -1 and B2 becomes the third item. Without this the
    // box would be blank and saving would overwrite the stored prefix with nothing.
    if (!elegido.isEmpty() && CbPrefijo->currentIndex() < 0) {
        CbPrefijo->addItem(elegido);
        CbPrefijo->setCurrentIndex(CbPrefijo->count() - 1);
    }
    cargando_ = antes;
}

// Works like cargue_prefijos for the accounting prefixes of a voucher type, including the extra
// item for a stored prefix that the table no longer lists.
void EditorInterfaz::cargue_prefijos_conta(const QString &tico, const QString &elegido)
{
    const bool antes = cargando_;
    cargando_ = true;
    CbPrefCnt->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select PRCO_PREF from PREFIJOS_CONTA where TICO_COD = ? order by PRCO_PREF"),
                                                    {tico}))
            CbPrefCnt->addItem(r.text(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbPrefCnt->setCurrentIndex(elegido.isEmpty() ? (CbPrefCnt->count() > 0 ? 0 : -1) : CbPrefCnt->findText(elegido));
    if (!elegido.isEmpty() && CbPrefCnt->currentIndex() < 0) {
        CbPrefCnt->addItem(elegido);
        CbPrefCnt->setCurrentIndex(CbPrefCnt->count() - 1);
    }
    cargando_ = antes;
}

// A new document type makes the old prefix meaningless, so the list is loaded again and its first
// prefix selected. The warning about a type without prefixes is given only on a new interface.
void EditorInterfaz::documento_elegido()
{
    if (cargando_)
        return;
    cargue_prefijos(CbDocumento->currentData().toInt(), QString());
    if (nueva_ && CbPrefijo->count() == 0)
        ui::dialogs().information(QStringLiteral(
            "No existen prefijos para el documento seleccionado, no podra crear una interfaz hasta no definir uno."));
}

void EditorInterfaz::comprobante_elegido()
{
    if (cargando_)
        return;
    cargue_prefijos_conta(CbComprobante->currentData().toString(), QString());
    if (nueva_ && CbPrefCnt->count() == 0)
        ui::dialogs().information(QStringLiteral(
            "No existen prefijos contables para el comprobante seleccionado, no podra crear una interfaz hasta no definir uno."));
}

// The values of the interface and of its NIIF row in the boxes.
void EditorInterfaz::muestre()
{
    if (!TInterfaz->isActive() || TInterfaz->isEmpty())
        return;
    // On a new interface these boxes were already set by the constructor from the first entries,
    // so just the rules, accounts and cost centres are copied below.
    if (!nueva_) {
        const int tipo = TInterfaz->value(QStringLiteral("TIDO_COD")).toInt();
        CbDocumento->setCurrentIndex(CbDocumento->findData(tipo));
        cargue_prefijos(tipo, TInterfaz->text(QStringLiteral("PREF_PRE")));
        const QString tico = TInterfaz->text(QStringLiteral("TICO_COD")).trimmed();
        CbComprobante->setCurrentIndex(CbComprobante->findData(tico));
        cargue_prefijos_conta(tico, TInterfaz->text(QStringLiteral("PRCO_PREF")));
        EdNombre->setText(TInterfaz->text(QStringLiteral("ININ_NOMBRE")));
    }
    for (int i = 0; i < 4; ++i) {
        const QString regla = TInterfaz->text(QString::fromLatin1(kReglas[i].regla)).trimmed();
        // A code that is not in the list gives -1, which qMax turns into the first entry. An empty
        // rule thus shows as "A" for the inventory and as "T" for the total, and that shown code
        // is what the next save writes.
        CbReglas[i]->setCurrentIndex(qMax(0, CbReglas[i]->findText(regla)));
        EdCuentas[i]->setText(TInterfaz->text(QString::fromLatin1(kReglas[i].cuenta)));
        EdCuentas[i]->setEnabled(CbReglas[i]->currentText() == QLatin1String("K"));
        if (TInterfazNiif->isActive() && !TInterfazNiif->isEmpty()) {
            const QString rn = TInterfazNiif->text(QString::fromLatin1(kReglas[i].regla)).trimmed();
            CbReglasNiif[i]->setCurrentIndex(qMax(0, CbReglasNiif[i]->findText(rn)));
            EdCuentasNiif[i]->setText(TInterfazNiif->text(QString::fromLatin1(kReglas[i].cuenta)));
            EdCuentasNiif[i]->setEnabled(CbReglasNiif[i]->currentText() == QLatin1String("K"));
        } else {
            // Without a NIIF row the boxes show "N", the same code asegure_niif gives to a fresh
            // row, so creating the row later does not change what the user sees.
            CbReglasNiif[i]->setCurrentIndex(CbReglasNiif[i]->findText(QStringLiteral("N")));
        }
    }
    CbCentro->setCurrentIndex(qMax(0, CbCentro->findText(TInterfaz->text(QStringLiteral("ININ_CENTRO")).trimmed())));
    EdProyecto->setText(TInterfaz->text(QStringLiteral("ININ_CODPROY")));
    EdCentro->setText(TInterfaz->text(QStringLiteral("ININ_CODCENT")));
    EdSubcentro->setText(TInterfaz->text(QStringLiteral("ININ_CODSUBC")));
}

// Makes sure there is a NIIF row to write to, with all four rules on "N". It adds nothing when a
// row already exists, so it can be called on each visit to the tab and on each change. The row is
// left open here; escriba_campos fills it from the boxes and posts it.
void EditorInterfaz::asegure_niif()
{
    niif_visitada_ = true;
    if (!TInterfazNiif->isActive() || !TInterfazNiif->isEmpty())
        return;
    TInterfazNiif->append();
    for (const Regla &r : kReglas)
        TInterfazNiif->setValue(QString::fromLatin1(r.regla), QStringLiteral("N"));
}

// Keeps the account box in step with its rule. Choosing "K" opens the box and moves the cursor
// there; any other code empties and closes it, so going from "K" to "T" and back means typing the
// account again.
void EditorInterfaz::regla_cambiada(int i, bool niif)
{
    if (cargando_)
        return;
    QComboBox *cb = (niif ? CbReglasNiif : CbReglas)[i];
    QLineEdit *ed = (niif ? EdCuentasNiif : EdCuentas)[i];
    // An existing interface gets its NIIF row at the first change of a NIIF rule. On a new one the
    // row was created when the tab was opened.
    if (niif && !nueva_)
        asegure_niif();
    if (cb->currentText() == QLatin1String("K")) {
        ed->setEnabled(true);
        ed->setFocus();
    } else {
        ed->clear();
        ed->setEnabled(false);
    }
}

// Checks an account when its box is left. The property "revisada" remembers the text already dealt
// with, because Qt can signal the end of editing more than once for the same text, with Enter and
// again on losing the focus, and the user would be asked twice. A rejected account empties the box
// and the memory, so typing it again is checked again.
void EditorInterfaz::cuenta_dejada(QLineEdit *caja, bool niif)
{
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty() || caja->property("revisada").toString() == texto)
        return;
    if (texto.startsWith(u'?')) {
        abra_selector(caja, niif);
        return;
    }
    // The two books have separate charts, so the same number can be valid in one and unknown in
    // the other.
    const bool valida = niif ? fdmcnt->valide_cuenta_niif(texto) : fdmcnt->valide_cuenta(texto);
    if (!valida)
        caja->clear();
    caja->setProperty("revisada", caja->text());
}

// Opens the account search for the chart of the given book, starting from the text in the box
// without its leading question mark. A chosen account replaces the text. When nothing is chosen, a
// search text such as ?11 is removed, since it is no account, and any other text stays.
void EditorInterfaz::abra_selector(QLineEdit *caja, bool niif)
{
    QString texto = caja->text().trimmed();
    if (texto.startsWith(u'?'))
        texto = texto.mid(1);
    QString elegida;
    ValidadorCuentas *v = validador_cuentas();
    if (v && v->seleccione_cuenta(niif, texto, elegida, true))
        caja->setText(elegida);
    else if (caja->text().startsWith(u'?'))
        caja->clear();
    // Records the result as already dealt with, so leaving the box does not look up the chosen
    // account a second time.
    caja->setProperty("revisada", caja->text());
}

// A double click in an enabled account box opens the search. The event is swallowed, so the usual
// selection of a word does not take place. Disabled boxes, whose rule is not "K", fall through to
// the base class.
bool EditorInterfaz::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        if (auto *caja = qobject_cast<QLineEdit *>(objeto); caja && caja->isEnabled()) {
            const bool niif = caja->objectName().contains(QLatin1String("Niif"));
            abra_selector(caja, niif);
            return true;
        }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// Copies the boxes into the header and the NIIF row. The NIIF row is posted here, while the header
// is left in edit state because grabe may still have to put the real id in it. False means that a
// dataset refused, and its pending changes stay as they are.
bool EditorInterfaz::escriba_campos()
{
    if (TInterfaz->state() == db::ClientDataSet::Browse && !TInterfaz->edit())
        return false;
    auto pon = [](db::ClientDataSet *ds, const char *campo, const QVariant &v) { ds->setValue(QString::fromLatin1(campo), v); };
    // Blank text becomes null instead of an empty string, and anything else is trimmed: three
    // spaces give null, and 1105 with spaces around it gives 1105.
    auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    pon(TInterfaz, "TIDO_COD", CbDocumento->currentData());
    pon(TInterfaz, "PREF_PRE", CbPrefijo->currentText());
    pon(TInterfaz, "ININ_NOMBRE", EdNombre->text().trimmed());
    pon(TInterfaz, "TICO_COD", texto(CbComprobante->currentData().toString()));
    pon(TInterfaz, "PRCO_PREF", texto(CbPrefCnt->currentText()));
    for (int i = 0; i < 4; ++i) {
        pon(TInterfaz, kReglas[i].regla, CbReglas[i]->currentText());
        // The account is stored only under the rule "K". Under any other code the column is set to
        // null, so an account left over from an earlier rule does not remain in the table.
        pon(TInterfaz, kReglas[i].cuenta, CbReglas[i]->currentText() == QLatin1String("K") ? texto(EdCuentas[i]->text()) : QVariant());
    }
    pon(TInterfaz, "ININ_CENTRO", CbCentro->currentText());
    pon(TInterfaz, "ININ_CODPROY", texto(EdProyecto->text()));
    pon(TInterfaz, "ININ_CODCENT", texto(EdCentro->text()));
    pon(TInterfaz, "ININ_CODSUBC", texto(EdSubcentro->text()));
    pon(TInterfaz, "ININ_USUARIO", fdm->usuario_actual);
    // The NIIF row is written only if it exists; saving does not create one. That keeps an
    // interface whose NIIF rules were not touched free of such a row.
    if (TInterfazNiif->isActive() && !TInterfazNiif->isEmpty()) {
        if (TInterfazNiif->state() == db::ClientDataSet::Browse)
            TInterfazNiif->edit();
        for (int i = 0; i < 4; ++i) {
            pon(TInterfazNiif, kReglas[i].regla, CbReglasNiif[i]->currentText());
            pon(TInterfazNiif, kReglas[i].cuenta,
                CbReglasNiif[i]->currentText() == QLatin1String("K") ? texto(EdCuentasNiif[i]->text()) : QVariant());
        }
        if (!TInterfazNiif->post())
            return false;
    }
    return true;
}

// Saves in a fixed order: name and permission, the account row being typed, the boxes, the id, the
// post in memory and at last the database. Each step that fails returns false and leaves the
// screen open with what was typed. The screen closes itself only after everything was stored.
bool EditorInterfaz::grabe()
{
    if (!TInterfaz->isActive() || TInterfaz->isEmpty())
        return false;
    if (nueva_ && EdNombre->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar un nombre para la interfaz."));
        return false;
    }
    if (!acceso_interfaces())
        return false;
    // Moves the text of an open cell editor into the dataset first. Otherwise the last value typed
    // in the accounts grid would be missing from the save.
    GrCuentas->commitEditor();
    if (TCuentas->state() != db::ClientDataSet::Browse) {
        // A new account row without an account number is dropped silently, as the grid tends to
        // leave one at the end. A row with content has to be posted, and a refusal there stops the
        // save.
        if (ui::dropNewRowsWithoutKey(*TCuentas)) {
        } else if (!TCuentas->post()) {
            return false;
        }
    }
    if (!escriba_campos())
        return false;
    // The id is requested once. If a later step fails, the row keeps the number and the next
    // attempt finds it different from 0 and does not ask for another.
    if (TInterfaz->value(QStringLiteral("ININ_ID")).toInt() == 0) {
        try {
            TInterfaz->setValue(QStringLiteral("ININ_ID"), fdm->Velquor.selectValue(QStringLiteral("select ID from CAMBIE_ID_INTINVENTARIO")));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
    }
    if (!TInterfaz->post())
        return false;
    // The interface, its NIIF row and its additional accounts in one transaction; on an error the
    // shared handler has told the user and the screen keeps what was typed.
    if (TInterfaz->applyUpdates(0) > 0) {
        // The header goes back to edit state after a failed save, so the user can correct the
        // values and press F2 again.
        TInterfaz->edit();
        return false;
    }
    // Inside the main window the frame around the screen has to close, not just its contents; a
    // screen opened on its own closes directly.
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
    return true;
}

// F2 counts as handled even when grabe refuses to save, so the key does not go on to anything
// else.
bool EditorInterfaz::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    return false;
}

Tfnvainterfaz::Tfnvainterfaz(QWidget *parent) : EditorInterfaz(true, 0, parent)
{
    setObjectName(QStringLiteral("Tfnvainterfaz"));
    finishCreation();
    // Replaces the error handling of the accounts dataset on the new screen. The marker thrown
    // before a post is ignored because its message was already shown. Errors from applying or
    // fetching go to the handler for database errors, and the rest to the one for errors in the
    // local data.
    TCuentas->setErrorHandler([this](const db::DataSetError &e) {
        if (e.kind == db::DataSetError::Post && e.message == kCuentaRechazada)
            return;
        if (e.kind == db::DataSetError::Apply || e.kind == db::DataSetError::Fetch)
            fdm->ManejarError(e, TCuentas);
        else
            fdm->ManejarClientError(e, TCuentas);
    });
}

// Opens the shared editor on a stored interface. It needs no handler for the marker, because the
// test that throws it applies only to new interfaces.
Tfmodinterfaz::Tfmodinterfaz(int id, QWidget *parent) : EditorInterfaz(false, id, parent)
{
    setObjectName(QStringLiteral("Tfmodinterfaz"));
    finishCreation();
}
