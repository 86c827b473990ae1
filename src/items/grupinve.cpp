/*
 * Builds and runs the screen that maintains the inventory tree, with families, their groups and
 * the groups' sub-groups in three stacked grids over linked datasets. The constructor sets up the
 * datasets, their links, the defaults of new records, the account columns and two floating picture
 * boxes. After that, row changes, focus and clicks drive muestre_imagen() and cargue_imagen().
 * Both the save button and F2 go through grabe_grupos(), which tries the pending deletions, saves
 * the tree and then, when replication is active, hands the current family to the replicator.
 */
#include "items/grupinve.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/placement.h"
#include "platform/ui/statusline.h"
#include "shell/cargaarchivo.h"
#include "shell/dm.h"
#include "shell/replicador.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using catalogos::Columna;
using db::FieldType;

// The local accounts of a family, in grid order, and the NIIF ones.
const Columna kCuentasFamilia[] = {
    {"FAIN_CTAINV", "Cta.Inv.", FieldType::Text, 20},        {"FAIN_CTAVNT", "Cta.Venta", FieldType::Text, 20},
    {"FAIN_CTADEV", "Cta.Dev.", FieldType::Text, 20},        {"FAIN_CTAIVAC", "Cta.IvaC", FieldType::Text, 20},
    {"FAIN_CTAIVAV", "Cta.IvaV", FieldType::Text, 20},       {"FAIN_CTACMP", "Cta.Compra", FieldType::Text, 20},
    {"FAIN_CTACOS", "Cta.Costos", FieldType::Text, 20},      {"FAIN_CTARTFV", "Cta.RtfV", FieldType::Text, 20},
    {"FAIN_CTARTFC", "Cta.RtfC", FieldType::Text, 20},       {"FAIN_CTAIVADV", "Cta.IVA DvV", FieldType::Text, 20},
    {"FAIN_CTAIVADC", "Cta. IVA DvC", FieldType::Text, 20},
};
// These names cannot be derived from the local ones by appending NIIF: FAIN_CTAVNT pairs with
// FAIN_CTAVTANIIF, and FAIN_CTAIVADV with FAIN_CTAIVDVNIIF. That is why the two sets are listed
// separately.
const Columna kNiifFamilia[] = {
    {"FAIN_CTAINVNIIF", "Cta.Inv. Niif", FieldType::Text, 20},      {"FAIN_CTAVTANIIF", "Cta. Vtas Niif", FieldType::Text, 20},
    {"FAIN_CTADEVNIIF", "Cta. Dev Niif", FieldType::Text, 20},      {"FAIN_CTAIVACNIIF", "Cta. IVA Cmp Niif", FieldType::Text, 20},
    {"FAIN_CTAIVAVNIIF", "Cta. IVA Vta Niif", FieldType::Text, 20}, {"FAIN_CTACMPNIIF", "Cta.Compras Niif", FieldType::Text, 20},
    {"FAIN_CTACOSNIIF", "Cta. Costo Niif", FieldType::Text, 20},    {"FAIN_CTARTFVNIIF", "Cta. Rtfte V Niif", FieldType::Text, 20},
    {"FAIN_CTARTFCNIIF", "Cta.Rtfte C Niif", FieldType::Text, 20},  {"FAIN_CTAIVDVNIIF", "Cta. IVA DvV Niif", FieldType::Text, 20},
    {"FAIN_CTAIVDCNIIF", "Cta. IVA DvC Niif", FieldType::Text, 20},
};
// The constructor walks this table twice, to add the columns to the dataset and to attach the
// account rule to the grid. An account added here gets both, but it is checked as typed only if it
// is also in kGrupoValidadas.
const Columna kCuentasGrupo[] = {
    {"GRIN_CTAINV", "Cta.Inv.", FieldType::Text, 20},     {"GRIN_CTAVNT", "Cta.Venta", FieldType::Text, 20},
    {"GRIN_CTADEV", "Cta.Dev.", FieldType::Text, 20},     {"GRIN_CTACMP", "Cta.Compra", FieldType::Text, 20},
    {"GRIN_CTACOS", "Cta.Costos", FieldType::Text, 20},   {"GRIN_CTAIVAV", "Cta.IvaV", FieldType::Text, 20},
    {"GRIN_CTAIVAC", "ta.IvaC", FieldType::Text, 20},     {"GRIN_CTAIVADV", "Cta.IVA DV", FieldType::Text, 20},
    {"GRIN_CTAIVADC", "Cta.IVA DC", FieldType::Text, 20}, {"GRIN_CTARTFV", "Cta.RtfV", FieldType::Text, 20},
    {"GRIN_CTARTFC", "Cta.RtfC", FieldType::Text, 20},
};
// As with the families, some names are irregular: GRIN_CTAVNT pairs with GRIN_CTAVTANIIF. These
// accounts are not among those copied from the family into a new group.
const Columna kNiifGrupo[] = {
    {"GRIN_CTAINVNIIF", "Cta. Inv. Niif", FieldType::Text, 20},     {"GRIN_CTAVTANIIF", "Cta. Vta. Niif", FieldType::Text, 20},
    {"GRIN_CTADEVNIIF", "Cta. Dev. Niif", FieldType::Text, 20},     {"GRIN_CTACMPNIIF", "Cta. Compras Niif", FieldType::Text, 20},
    {"GRIN_CTACOSNIIF", "Cta. Costo Niif", FieldType::Text, 20},    {"GRIN_CTAIVAVNIIF", "Cta. IVA Vta Niif", FieldType::Text, 20},
    {"GRIN_CTAIVACNIIF", "Cta. IVA Cmp Niif", FieldType::Text, 20}, {"GRIN_CTAIVDVNIIF", "Cta. IVA DvV Niif", FieldType::Text, 20},
    {"GRIN_CTAIVDCNIIF", "Cta. IVA DvC Niif", FieldType::Text, 20}, {"GRIN_CTARTFVNIIF", "Cta. Rtfte V Niif", FieldType::Text, 20},
    {"GRIN_CTARTFCNIIF", "Cta.Rtfte C Niif", FieldType::Text, 20},
};

// The group's local accounts checked as typed (the returns-VAT ones are not).
const char *const kGrupoValidadas[] = {"GRIN_CTAINV", "GRIN_CTAVNT", "GRIN_CTACMP",  "GRIN_CTACOS", "GRIN_CTAIVAV",
                                       "GRIN_CTAIVAC", "GRIN_CTADEV", "GRIN_CTARTFV", "GRIN_CTARTFC"};
// What a new group takes from its family: the column ending after "FAIN_" / "GRIN_".
const char *const kCopiaFamilia[] = {"CTAINV", "CTAVNT", "CTACMP", "CTACOS", "CTAIVAV",
                                     "CTAIVAC", "CTADEV", "CTARTFV", "CTARTFC"};
// A new family's general accounts (INVENTARIO / CONTABILIDAD).
const struct {
    // `campo` is the column of the new family that receives the account, `clave` the configuration
    // key it is read from. The other six local accounts have no entry here, so the new-record
    // handler leaves them unset.
    const char *campo, *clave;
} kGeneralesFamilia[] = {{"FAIN_CTAINV", "CUENTA GENERAL DE INVENTARIO"},
                         {"FAIN_CTAVNT", "CUENTA GENERAL DE VENTAS"},
                         {"FAIN_CTACOS", "CUENTA GENERAL DE COSTO EN VENTAS"},
                         {"FAIN_CTAIVAC", "CUENTA GENERAL DE IVA EN COMPRAS"},
                         {"FAIN_CTAIVAV", "CUENTA GENERAL DE IVA EN VENTAS"}};

// Reads one character per byte, which suits the plain ASCII column names and keys passed here.
// Accented UTF-8 text would come out garbled and needs QStringLiteral instead.
QString gi(const char *t) { return QString::fromLatin1(t); }

// Qt file dialogs separate the choices of a filter with ";;".
const QString kFiltroImagen =
    QStringLiteral("Archivos de mapas de bits (*.bmp);;Archivos JPEG (*.jpg);;Archivos WMF (*.wmf)");

}  // namespace

TFGrupinve::TFGrupinve(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("TFGrupinve"));
    setWindowTitle(QStringLiteral("Grupos de inventario"));

    QList<Columna> familia = {{"FAIN_COD", "Cód.", FieldType::Text, 2, true},
                              {"FAIN_NOM", "Nombre", FieldType::Text, 60},
                              {"FAIN_BASEPRECIO", "Base Precio", FieldType::Text, 10},
                              {"FAIN_DEC1818", "D.1818", FieldType::Text, 1}};
    catalogos::agregue(familia, kCuentasFamilia);
    catalogos::agregue(familia, kNiifFamilia);
    // These two columns belong to the dataset but to neither account table, so the loops further
    // down give them no account rule.
    familia << Columna{"FAIN_CTARTCRNIIF", "", FieldType::Text, 20} << Columna{"FAIN_CTARICANIIF", "", FieldType::Text, 20};
    // The filter argument is empty because the families are the top of the tree; the two datasets
    // below them filter by their parent's codes.
    CFamilias = catalogos::conjunto(this, "CFamilias", "FAMILIA_INVENTARIO", familia, {gi("FAIN_COD")}, {}, gi("FAIN_COD"));

    QList<Columna> grupo = {{"FAIN_COD", "", FieldType::Text, 2},
                            {"GRIN_COD", "Cód.", FieldType::Text, 3, true},
                            {"GRIN_NOM", "Nombre", FieldType::Text, 60},
                            {"GRIN_COMI", "%Com.", FieldType::Decimal, 4},
                            {"GRIN_DSCTO", "%Dscto", FieldType::Decimal, 4},
                            {"GRIN_COMIM", "$Comi", FieldType::Decimal, 2},
                            {"GRIN_SUGAUTO", "Sug.Auto", FieldType::Text, 1},
                            {"GRIN_IDTIENDA", "IdTienda", FieldType::Integer}};
    catalogos::agregue(grupo, kCuentasGrupo);
    catalogos::agregue(grupo, kNiifGrupo);
    grupo << Columna{"GRIN_RTFBASE", "Base Rtf", FieldType::Decimal, 2} << Columna{"GRIN_RTFPORC", "%Rtf", FieldType::Decimal, 4}
          << Columna{"GRIN_IMAGEN", "", FieldType::Blob} << Columna{"GRIN_CTARTCRNIIF", "", FieldType::Text, 20}
          << Columna{"GRIN_CTARICANIIF", "", FieldType::Text, 20};
    // The key needs both codes because a group code may repeat under different families: group 001
    // of family 01 and group 001 of family 02 are two rows.
    CGrupos = catalogos::conjunto(this, "CGrupos", "GRUPO_INVENTARIO", grupo, {gi("FAIN_COD"), gi("GRIN_COD")},
                                  gi("FAIN_COD = :FAIN_COD"), gi("GRIN_COD"));

    CSubgrupos = catalogos::conjunto(this, "CSubgrupos", "SUBGRUPO_INVENTARIO",
                                     {{"FAIN_COD", "", FieldType::Text, 2},
                                      {"GRIN_COD", "", FieldType::Text, 3},
                                      {"SGIN_COD", "Cód.", FieldType::Text, 3, true},
                                      {"SGIN_NOM", "Nombre", FieldType::Text, 60},
                                      {"SGIN_DESDE", "Num.Desde", FieldType::Text, 15},
                                      {"SGIN_HASTA", "Num.Hasta", FieldType::Text, 15},
                                      {"SGIN_IMAGEN", "", FieldType::Blob},
                                      {"SGIN_PMA", "PMA", FieldType::Text, 1}},
                                     {gi("FAIN_COD"), gi("GRIN_COD"), gi("SGIN_COD")},
                                     gi("FAIN_COD = :FAIN_COD AND GRIN_COD = :GRIN_COD"), gi("SGIN_COD"));
    // The picture columns: a double click shows the picture (the picture itself is not a text).
    for (db::ClientDataSet *c : {CGrupos, CSubgrupos}) {
        // This extra column stands in for the blob in the grid, giving the user a cell to
        // double-click. It holds no data of the table, hence read-only and not updatable.
        db::Field &f = c->addField(QStringLiteral("IMAGEN"), FieldType::Text, 1);
        f.displayName = QStringLiteral("Imagen");
        f.readOnly = true;
        f.updatable = false;
    }

    // The linked columns carry the same names as the parameters in the detail filters (:FAIN_COD,
    // :GRIN_COD), and the two must stay in step. With family 01 and group 002 current, the
    // sub-group grid holds the rows that have both codes.
    CFamilias->addDetail(CGrupos, {gi("FAIN_COD")});
    CGrupos->addDetail(CSubgrupos, {gi("FAIN_COD"), gi("GRIN_COD")});
    // Each level gives just its own code here. The parent codes in a group or sub-group come from
    // the link, so they say nothing about whether the user has typed a key.
    descarte_sin_clave(*CFamilias, {gi("FAIN_COD")});
    descarte_sin_clave(*CGrupos, {gi("GRIN_COD")});
    descarte_sin_clave(*CSubgrupos, {gi("SGIN_COD")});

    // A new family: the general accounts of the configuration that the chart knows.
    CFamilias->onNewRecord = [](db::ClientDataSet &ds) {
        // Set before the early return below, so a new family starts with "N" even when there is no
        // account validator or data module to supply the accounts.
        ds.setValue(QStringLiteral("FAIN_DEC1818"), QStringLiteral("N"));
        ValidadorCuentas *v = validador_cuentas();
        if (!v || !fdm)
            return;
        // An account is stored only if it is configured and nom_cuenta() finds a name for it. If
        // the configuration holds 143501 and the chart has no such account, the column stays unset
        // and the user fills it in.
        for (const auto &g : kGeneralesFamilia) {
            const QString cuenta = fdm->configuracion(QStringLiteral("INVENTARIO"), QStringLiteral("CONTABILIDAD"), gi(g.clave));
            if (!cuenta.isEmpty() && !v->nom_cuenta(cuenta).isEmpty())
                ds.setValue(gi(g.campo), cuenta);
        }
    };
    // A new group: the nine local accounts of its family.
    CGrupos->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("GRIN_SUGAUTO"), QStringLiteral("N"));
        // Without a family row there is nothing to copy, and the group keeps just the "N" set
        // above.
        if (CFamilias->isEmpty())
            return;
        // Works because both tables share these endings: CTAINV copies FAIN_CTAINV into
        // GRIN_CTAINV. The copy is made when the group is created, so this handler does not carry
        // later changes of the family's accounts to its existing groups.
        for (const char *fin : kCopiaFamilia)
            ds.setValue(QStringLiteral("GRIN_") + gi(fin), CFamilias->value(QStringLiteral("FAIN_") + gi(fin)));
    };
    CSubgrupos->onNewRecord = [](db::ClientDataSet &ds) { ds.setValue(QStringLiteral("SGIN_PMA"), QStringLiteral("N")); };

    // The families and groups the database holds that the user deletes, tried before the save.
    borrados_familias_ = new catalogos::PruebaBorrados(CFamilias, gi("FAMILIA_INVENTARIO"), {gi("FAIN_COD")});
    // Groups are tried with the full two-column key, since the group code alone could match a
    // group of another family.
    borrados_grupos_ = new catalogos::PruebaBorrados(CGrupos, gi("GRUPO_INVENTARIO"), {gi("FAIN_COD"), gi("GRIN_COD")});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgFamilias = catalogos::rejilla(this, raiz, "DgFamilias", QStringLiteral("Familias de inventario"), CFamilias,
                                    QStringLiteral("FamInv"), QStringLiteral("Grupo Inventario"));
    DgGrupos = catalogos::rejilla(this, raiz, "DgGrupos", QStringLiteral("Grupos de inventario"), CGrupos,
                                  QStringLiteral("FamInv"), QStringLiteral("Grupo Inventario"));
    DgSubgrupos = catalogos::rejilla(this, raiz, "DgSubgrupos", QStringLiteral("Subgrupos"), CSubgrupos,
                                     QStringLiteral("FamInv"), QStringLiteral("Grupo Inventario"));
    DgFamilias->setCheckColumn(QStringLiteral("FAIN_DEC1818"));
    DgGrupos->setCheckColumn(QStringLiteral("GRIN_SUGAUTO"));
    DgSubgrupos->setCheckColumn(QStringLiteral("SGIN_PMA"));
    // Shows at least two and at most four decimals, in line with the four decimals of these
    // fields: 2.5 appears as 2.50 and 2.125 as 2.125.
    DgGrupos->setNumberFormat(QStringLiteral("GRIN_COMI"), QStringLiteral("#,##0.00##"));
    DgGrupos->setNumberFormat(QStringLiteral("GRIN_DSCTO"), QStringLiteral("#,##0.00##"));
    DgGrupos->setNumberFormat(QStringLiteral("GRIN_RTFPORC"), QStringLiteral("#,##0.00##"));
    for (ui::DataGrid *g : {DgFamilias, DgGrupos, DgSubgrupos})
        g->setStretchColumn(g == DgFamilias ? QStringLiteral("FAIN_NOM")
                                            : (g == DgGrupos ? QStringLiteral("GRIN_NOM") : QStringLiteral("SGIN_NOM")));

    // The button is given grabe_grupos() rather than the inherited grabe(), so that the trial of
    // the deletions and the replication are not skipped.
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar, [this] { grabe_grupos(); });

    // Account cells: typed values checked in their chart, "?" or a double click opens the picker
    // without its modify, new and delete buttons.
    ReglaCuenta local;
    // Must be set before the two copies below, which take it over from `local` and then change one
    // setting each.
    local.ocultar_botones = true;
    ReglaCuenta niif = local;
    niif.niif = true;
    ReglaCuenta sin_validar = local;
    sin_validar.validar = false;
    for (const Columna &c : kCuentasFamilia)
        columna_cuenta(DgFamilias, gi(c.campo), local);
    for (const Columna &c : kNiifFamilia)
        columna_cuenta(DgFamilias, gi(c.campo), niif);
    // All eleven local accounts get a picker, but the rule depends on kGrupoValidadas:
    // GRIN_CTAIVAV is in that list and gets `local`, while GRIN_CTAIVADV is not and gets
    // `sin_validar`. qstrcmp() compares the texts, as equal literals need not share an address.
    for (const Columna &c : kCuentasGrupo) {
        bool validada = false;
        for (const char *v : kGrupoValidadas)
            validada = validada || qstrcmp(v, c.campo) == 0;
        columna_cuenta(DgGrupos, gi(c.campo), validada ? local : sin_validar);
    }
    for (const Columna &c : kNiifGrupo)
        columna_cuenta(DgGrupos, gi(c.campo), niif);

    // The picture boxes, over the grids.
    auto caja_imagen = [this](const char *nombre, QLabel *&imagen, bool subgrupo) {
        // The box is a child of the screen but is not added to the layout, so it can float over
        // the grids; muestre_imagen() places it. `imagen` is a reference to the member pointer,
        // which is how ImGrupo and ImSubgrupo get their labels.
        auto *caja = new QGroupBox(QStringLiteral("Imagen del grupo"), this);
        caja->setObjectName(QString::fromLatin1(nombre));
        auto *capa = new QVBoxLayout(caja);
        imagen = new QLabel(caja);
        // PnImagenGrupo gives the label the name ImImagenGrupo.
        imagen->setObjectName(QString::fromLatin1(nombre).replace(QStringLiteral("Pn"), QStringLiteral("Im")));
        imagen->setMinimumSize(150, 130);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setFrameShape(QFrame::StyledPanel);
        imagen->setCursor(Qt::PointingHandCursor);
        imagen->setProperty("subgrupo", subgrupo);
        // A plain QLabel has no click signal, so the clicks on the picture are caught in
        // eventFilter().
        imagen->installEventFilter(this);
        capa->addWidget(imagen);
        caja->resize(180, 170);
        // Without this the box would appear together with the screen, as child widgets do unless
        // hidden explicitly.
        caja->hide();
    };
    caja_imagen("PnImagenGrupo", ImGrupo, false);
    caja_imagen("PnImagenSubgrupo", ImSubgrupo, true);
    DgGrupos->setCellDoubleClick(QStringLiteral("IMAGEN"), [this](ui::DataGrid &, const QModelIndex &) { muestre_imagen(false); });
    DgSubgrupos->setCellDoubleClick(QStringLiteral("IMAGEN"), [this](ui::DataGrid &, const QModelIndex &i) {
        // The dataset is moved to the clicked row first, because muestre_imagen() reads the
        // picture from the current row and not from the cell.
        if (CSubgrupos->setCurrentRow(i.row()))
            CSubgrupos->edit();
        muestre_imagen(true);
    });
    // The grids are watched for focus: coming back to one of them closes its picture box.
    DgGrupos->installEventFilter(this);
    DgSubgrupos->installEventFilter(this);
    // While the box is open it follows the current row; when it is hidden, moving through the grid
    // does not decode pictures or bring the box back.
    connect(CGrupos, &db::ClientDataSet::currentRowChanged, this, [this] {
        if (ImGrupo->parentWidget()->isVisible())
            muestre_imagen(false);
    });
    connect(CSubgrupos, &db::ClientDataSet::currentRowChanged, this, [this] {
        if (ImSubgrupo->parentWidget()->isVisible())
            muestre_imagen(true);
    });

    // Just the families are registered as principal; the groups and sub-groups hang from them
    // through the detail links made above.
    agregue_principal(CFamilias);
    configure(578, 700, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("INVENTARIO"), 130}});
    termine_creacion();
    DgFamilias->setFocus();
}

TFGrupinve::~TFGrupinve() = default;

bool TFGrupinve::functionKey(int key)
{
    // Taken before the base class sees the key, so F2 saves by the same path as the button. The
    // key counts as handled even when the save is refused.
    if (key == Qt::Key_F2) {
        grabe_grupos();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

// The base class handles the event first and its result is returned unchanged; the resizing is an
// addition to the show event.
bool TFGrupinve::event(QEvent *evento)
{
    const bool hecho = TPantallaMaestra::event(evento);
    // Opened centred at its designed size; on a small screen (1366 x 768 with a task bar) the window
    // may then be lower than designed, the three grids sharing what there is.
    if (evento->type() == QEvent::Show && minimumHeight() == maximumHeight()) {
        // Equal minimum and maximum heights mean the size is still fixed. Lowering the minimum
        // makes them differ, so with a fixed height above 420 this runs on the first show and
        // later ones leave the window where it is. Centring comes after the limit is relaxed.
        setMinimumHeight(420);
        if (QMdiSubWindow *sub = subWindow(); sub && sub->mdiArea())
            ui::placeCentred(sub);
    }
    return hecho;
}

// Serves both the grids and the picture labels. A focus event is still passed on to the base
// class, so the grid receives it as usual; a mouse release on a picture stops here.
bool TFGrupinve::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DgGrupos)
            ImGrupo->parentWidget()->hide();
        else if (objeto == DgSubgrupos)
            ImSubgrupo->parentWidget()->hide();
    } else if (evento->type() == QEvent::MouseButtonRelease && (objeto == ImGrupo || objeto == ImSubgrupo)) {
        // The comparison tells which of the two pictures was clicked, and so which dataset
        // receives the file.
        cargue_imagen(objeto == ImSubgrupo);
        return true;
    }
    return TPantallaMaestra::eventFilter(objeto, evento);
}

// Shows the picture of the current group or sub-group in its box and brings the box to the front.
// It also runs on row changes while the box is open, so it must cope with an empty dataset and
// with rows that have no picture.
void TFGrupinve::muestre_imagen(bool subgrupo)
{
    db::ClientDataSet *c = subgrupo ? CSubgrupos : CGrupos;
    QLabel *imagen = subgrupo ? ImSubgrupo : ImGrupo;
    // Stays null when there is no row, or when the blob is empty or in a format Qt cannot read.
    // The label is then cleared instead of keeping the previous row's picture.
    QPixmap p;
    if (c->isActive() && !c->isEmpty())
        p.loadFromData(c->value(subgrupo ? QStringLiteral("SGIN_IMAGEN") : QStringLiteral("GRIN_IMAGEN")).toByteArray());
    // Scaled to fit inside the label without distortion: a 300 x 100 picture in a 150 x 130 label
    // becomes 150 x 50.
    imagen->setPixmap(p.isNull() ? QPixmap() : p.scaled(imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QWidget *caja = imagen->parentWidget();
    ui::DataGrid *g = subgrupo ? DgSubgrupos : DgGrupos;
    // Placed 8 pixels from the right edge, level with the top of its grid: in a screen 700 wide, a
    // box 180 wide goes to x = 512. The position is worked out again on each call, so it takes in
    // a changed window size.
    caja->move(width() - caja->width() - 8, g->geometry().top());
    caja->show();
    caja->raise();
}

// Lets the user pick a file for the picture column of the current row and redraws the box if
// cargue_archivo() reports success. Otherwise the box is left as it was.
void TFGrupinve::cargue_imagen(bool subgrupo)
{
    if (cargue_archivo(subgrupo ? CSubgrupos : CGrupos, subgrupo ? QStringLiteral("SGIN_IMAGEN") : QStringLiteral("GRIN_IMAGEN"),
                       kFiltroImagen))
        muestre_imagen(subgrupo);
}

// Returns 0 when the tree was saved and a non-zero value otherwise: 1 when the save was refused
// beforehand, or the error count from grabe(). The order matters: open editors are committed
// before the deletions are tried, and replication starts only after a save without errors. If the
// trial of the families fails, the groups are not tried.
int TFGrupinve::grabe_grupos()
{
    if (!puede_grabar_maestra())
        return 1;
    // What is being typed belongs to the save.
    for (ui::DataGrid *g : {DgFamilias, DgGrupos, DgSubgrupos})
        g->commitEditor();
    // A family or group the database keeps (its items) is reported and nothing of the save is
    // written, so its groups and sub-groups are not deleted one by one before the refusal.
    if (!borrados_familias_->pruebe() || !borrados_grupos_->pruebe())
        return 1;
    // Taken before grabe(), so the replication gets the family that was current when the save
    // began, whatever the save does to the dataset or the screen. It is empty when there are no
    // families.
    const QString familia = CFamilias->isActive() && !CFamilias->isEmpty() ? CFamilias->text(QStringLiteral("FAIN_COD")) : QString();
    const int errores = grabe();
    if (errores != 0)
        return errores;
    // Saved and closing: the tree goes to the other companies when items are replicated at once.
    borrados_familias_->limpie();
    // Reached only after a save without errors; after a refusal or a failed save, neither list is
    // cleared here.
    borrados_grupos_->limpie();
    // From here on the local save is done, so the function returns 0 whether or not the copy to
    // the other companies takes place.
    if (!TReplicador::maestros_activos(true))
        return 0;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    // Progress goes to the main status line, which may not exist; the pointer is tested on each
    // call.
    replicador.avance = [](const QString &texto) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(texto);
    };
    TReplicador::Copia copia;
    // The copy is prepared from the local database. A failure here is reported through
    // ENoManejada() and ends the replication, but not as a failed save: the tree is already
    // stored, and an error code would tell the caller otherwise.
    try {
        copia = replica::copia_familias(fdm->Velquor);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    TReplicador::muestre(replicador.replique_maestro(u'G', familia, copia));
    return 0;
}
