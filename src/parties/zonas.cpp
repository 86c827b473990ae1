/*
 * Edits districts (ZONAS) and their zones (SUBZONA) as master and detail in two grids, with boxes
 * that open over them for contact days, legalisation hours, route text and maps. The days, route
 * and map boxes work on fields of the current row, which reach the database later through
 * grabe_zonas. The legalisation hours have a data set of their own, opened for one district and
 * written by their box at once. Each opening first calls oculte_cajas, so one box shows at a time,
 * and Esc acts on that box before it acts on the screen.
 */
#include "parties/zonas.h"

#include "items/catalogos_comun.h"
#include "parties/diassemana.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/keybutton.h"
#include "shell/cargaarchivo.h"
#include "shell/dm.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using catalogos::Columna;
using db::FieldType;

// For plain ASCII names such as fields and object names. An accented literal in a UTF-8 source
// would come out garbled through Latin-1, so captions use QStringLiteral instead.
QString zn(const char *t) { return QString::fromLatin1(t); }

// The six accounts of a district, in grid order.
const Columna kCuentasZona[] = {
    {"ZONA_CTAVENTAS", "Cta.Ventas", FieldType::Text, 20},  {"ZONA_CTACLIENTE", "Cta.Cliente", FieldType::Text, 20},
    {"ZONA_CTARTFTE", "Cta.Retefte", FieldType::Text, 20},  {"ZONA_CTARIVA", "Cta.ReteIva", FieldType::Text, 20},
    {"ZONA_CTARICA", "Cta.ReteIca", FieldType::Text, 20},   {"ZONA_CTAANTI", "Cta.anticipo", FieldType::Text, 20},
};
// The commissions of a district (percentages, four decimals).
const Columna kComisionesZona[] = {
    {"ZONA_COMV", "V%", FieldType::Decimal, 4},    {"ZONA_COMVG", "V%Gr", FieldType::Decimal, 4},
    {"ZONA_COMVR", "V%Dv", FieldType::Decimal, 4}, {"ZONA_COMVRG", "V%DvG", FieldType::Decimal, 4},
    {"ZONA_COME", "E%", FieldType::Decimal, 4},    {"ZONA_COMEG", "E%Gr", FieldType::Decimal, 4},
    {"ZONA_COMER", "E%Dv", FieldType::Decimal, 4}, {"ZONA_COMERG", "E%DvG", FieldType::Decimal, 4},
};

const QString kFiltroMapas =
    QStringLiteral("Archivos de mapas de bits (*.bmp);;Archivos JPEG (*.jpg);;Archivos WMF (*.wmf)");
const QString kFormatoPorcentaje = QStringLiteral("#,##0.00##");

// A box over the grids, hidden until asked for.
QGroupBox *caja_emergente(QWidget *padre, const char *nombre, const QString &titulo, QVBoxLayout *&capa)
{
    // The box is a child of the screen but belongs to none of its layouts, so it needs its own
    // resize and is placed by ubique_caja. The filled background keeps the grids from showing
    // through. `capa` is overwritten at each call: add everything to one box before creating the
    // next with the same variable.
    auto *caja = new QGroupBox(titulo, padre);
    caja->setObjectName(zn(nombre));
    caja->setAutoFillBackground(true);
    capa = new QVBoxLayout(caja);
    capa->setContentsMargins(6, 6, 6, 6);
    caja->hide();
    return caja;
}

QPushButton *boton_caja(const QString &texto, QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(zn(nombre));
    // A click does not pull the keyboard focus out of the box's grid or text, so an open cell
    // editor is not closed by it; the handlers commit the editor themselves where they need to.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *imagen_mapa(QWidget *padre, const char *nombre, QObject *filtro)
{
    auto *imagen = new QLabel(padre);
    imagen->setObjectName(zn(nombre));
    // Keeps an area to click on when the row has no picture yet, since clicking the label is how
    // one is loaded.
    imagen->setMinimumSize(320, 220);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setFrameShape(QFrame::StyledPanel);
    imagen->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the mouse release is caught by `filtro`; the screen passes
    // itself and handles it in eventFilter.
    imagen->installEventFilter(filtro);
    return imagen;
}

}  // namespace

Tfzonas::Tfzonas(QWidget *parent) : TPantallaMaestra(parent)
{
    setObjectName(QStringLiteral("Tfzonas"));
    setWindowTitle(QStringLiteral("Distritos/Zonas"));

    QList<Columna> zona = {{"ZONA_ID", "Cód.", FieldType::Text, 3, true},
                           {"ZONA_NOM", "Nombre", FieldType::Text, 60},
                           {"SUCU_ID", "Agencia", FieldType::Integer}};
    catalogos::agregue(zona, kCuentasZona);
    zona << Columna{"ZONA_SUPERVISOR", "CC Supervisor", FieldType::Text, 20} << Columna{"ZONA_NOMSUPER", "Supervisor", FieldType::Text, 60}
         << Columna{"ZONA_CENTRO", "Centro C.", FieldType::Text, 4} << Columna{"ZONA_BODEGA", "Bod.", FieldType::Text, 2};
    catalogos::agregue(zona, kComisionesZona);
    // The picture travels with the district's row, because pinte_mapa and cargue_mapa work on this
    // field of the current row.
    zona << Columna{"ZONA_MAPA", "", FieldType::Blob};

    // The districts of the user's branch and of every branch, when the company filters them.
    QString donde;
    // Without the data module the branch is 0, and 0 means no filter. The test for 0 comes first
    // in the condition below, which also keeps `fdm` from being used when it is null. With the
    // setting at SI, a user of branch 3 gets the districts whose SUCU_ID is 3 or 0.
    const int agencia = fdm ? fdm->agencia_usuario : 0;
    const bool filtrar = agencia != 0 && fdm->configuracion(QStringLiteral("CARTERA"), QStringLiteral("GENERAL"),
                                                            QStringLiteral("FILTRAR ZONAS DE CARTERA POR AGENCIAS")) ==
                                             QLatin1String("SI");
    if (filtrar)
        donde = QStringLiteral("SUCU_ID = :SUCU_ID OR SUCU_ID = 0");
    CZonas = catalogos::conjunto(this, "CZonas", "ZONAS", zona, {zn("ZONA_ID")}, donde, zn("ZONA_ID"));
    // The parameter exists only in the filtered condition, so it is set under the same test that
    // added it.
    if (filtrar)
        CZonas->setParam(QStringLiteral("SUCU_ID"), agencia);

    // The key is the pair of district and zone code, so code 001 may appear under two districts.
    // ZONA_ID has no title and takes its value from the link to the master, not from the user.
    CSubzonas = catalogos::conjunto(this, "CSubzonas", "SUBZONA",
                                    {{"ZONA_ID", "", FieldType::Text, 3},
                                     {"SUBZ_COD", "Cód.", FieldType::Text, 3, true},
                                     {"SUBZ_NOM", "Nombre", FieldType::Text, 60},
                                     {"VEND_COD", "Vendedor", FieldType::Integer},
                                     {"COBR_COD", "Cobrador", FieldType::Integer},
                                     {"COND_COD", "Conductor", FieldType::Text, 20},
                                     {"SUBZ_FRANJA", "Franja", FieldType::Text, 60},
                                     {"SUBZ_SECCION", "Seccion", FieldType::Text, 60},
                                     {"SUBZ_DTO", "Dscto", FieldType::Decimal, 4},
                                     {"SUBZ_SUBC", "Subcentro", FieldType::Text, 4},
                                     {"SUBZ_VISITA", "", FieldType::Integer},
                                     {"SUBZ_ENTREGA", "", FieldType::Integer},
                                     {"SUBZ_LLAMADA", "", FieldType::Integer},
                                     {"CRAS_ID", "", FieldType::Integer},
                                     {"SUBZ_MAPA", "", FieldType::Blob},
                                     {"SUBZ_OBS", "Obs.", FieldType::TextBlob}},
                                    {zn("ZONA_ID"), zn("SUBZ_COD")}, zn("ZONA_ID = :ZONA_ID"), zn("SUBZ_COD"));
    // The route description is edited in its box; the map column opens the zone's map.
    CSubzonas->setFieldReadOnly(QStringLiteral("SUBZ_OBS"));
    {
        db::Field &f = CSubzonas->addField(QStringLiteral("MAPA"), FieldType::Text, 1);
        f.displayName = QStringLiteral("Mapa");
        f.readOnly = true;
        // MAPA is not a column of SUBZONA; it only gives the grid a cell to double-click. Not
        // being updatable keeps it out of what is written back. The picture itself is in
        // SUBZ_MAPA.
        f.updatable = false;
    }
    // Ties the :ZONA_ID of the detail's condition to the current district, so the second grid
    // shows only that district's zones.
    CZonas->addDetail(CSubzonas, {zn("ZONA_ID")});
    // A new zone starts with zeros in the discount and in the three contact-day numbers, so they
    // are stored as 0 and not as null when the user never opens the contact days box.
    CSubzonas->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("SUBZ_DTO"), 0);
        for (const char *m : {"SUBZ_VISITA", "SUBZ_ENTREGA", "SUBZ_LLAMADA"})
            ds.setValue(zn(m), 0);
    };

    // The legalisation hours of one district, read when the box is shown and written by the box.
    CLegaliza = catalogos::conjunto(this, "CLegaliza", "ZONA_LEGALIZA",
                                    {{"ZONA_ID", "Zona", FieldType::Text, 3},
                                     {"ZOLE_DIA", "Dia", FieldType::Integer, 0, true},
                                     {"ZOLE_HORA", "Hora", FieldType::Time}},
                                    {zn("ZONA_ID"), zn("ZOLE_DIA")}, zn("ZONA_ID = :ZONA_ID"), zn("ZOLE_DIA"));
    CLegaliza->setFieldReadOnly(QStringLiteral("ZONA_ID"));
    // Covers rows the user leaves in the grid; grabe_legalizacion makes the same check for the row
    // still being edited when the box is accepted.
    ui::setDropNewRowWithoutKey(*CLegaliza, {zn("ZOLE_DIA")});
    // The district comes from the parameter the set was opened with, not from the current row of
    // CZonas, so new hours belong to the same district as the rows already listed.
    CLegaliza->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("ZONA_ID"), CLegaliza->param(QStringLiteral("ZONA_ID")));
    };

    // A district deleted with its zones is tried before the save.
    borrados_zonas_ = new catalogos::PruebaBorrados(CZonas, zn("ZONAS"), {zn("ZONA_ID")});
    borrados_zonas_->agregue_dependiente(zn("SUBZONA"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgZonas = catalogos::rejilla(this, raiz, "DgZonas", QStringLiteral("Zonas"), CZonas, {}, {});
    DgSubzonas = catalogos::rejilla(this, raiz, "DgSubzonas", QStringLiteral("Subzonas"), CSubzonas, {}, {});
    for (ui::DataGrid *g : {DgZonas, DgSubzonas})
        g->setContextMenuPolicy(Qt::NoContextMenu);
    for (const Columna &c : kComisionesZona)
        DgZonas->setNumberFormat(zn(c.campo), kFormatoPorcentaje);
    DgSubzonas->setNumberFormat(QStringLiteral("SUBZ_DTO"), kFormatoPorcentaje);
    DgZonas->setStretchColumn(QStringLiteral("ZONA_NOM"));
    DgSubzonas->setStretchColumn(QStringLiteral("SUBZ_NOM"));

    // The accounts: a double click or "?" + text opens the local chart's picker without its modify,
    // new and delete buttons; a typed code is taken as it is.
    ReglaCuenta cuenta;
    cuenta.validar = false;
    cuenta.ocultar_botones = true;
    for (const Columna &c : kCuentasZona)
        columna_cuenta(DgZonas, zn(c.campo), cuenta);

    // The boxes open from their columns too.
    DgZonas->setCellDoubleClick(QStringLiteral("ZONA_BODEGA"), [this](ui::DataGrid &, const QModelIndex &i) {
        // muestre_mapa works on the data set's current row and not on the clicked cell, so the set
        // is moved to that row first. The double clicks of the zones grid do the same.
        CZonas->setCurrentRow(i.row());
        muestre_mapa(false);
    });
    for (const char *c : {"SUBZ_DTO", "MAPA"})
        DgSubzonas->setCellDoubleClick(zn(c), [this](ui::DataGrid &, const QModelIndex &i) {
            CSubzonas->setCurrentRow(i.row());
            muestre_mapa(true);
        });
    for (const char *c : {"SUBZ_SUBC", "SUBZ_OBS"})
        DgSubzonas->setCellDoubleClick(zn(c), [this](ui::DataGrid &, const QModelIndex &i) {
            CSubzonas->setCurrentRow(i.row());
            muestre_ruta();
        });

    // The key row.
    auto *botones = new QHBoxLayout;
    BtVisitas = ui::keyButton(QStringLiteral("F8: Visitas"), this, "BtVisitas");
    BtEntregas = ui::keyButton(QStringLiteral("F9: Entregas"), this, "BtEntregas");
    BtMapaZona = ui::keyButton(QStringLiteral("Mapa &distrito"), this, "BtMapaZona");
    BtMapaSubzona = ui::keyButton(QStringLiteral("Mapa &zona"), this, "BtMapaSubzona");
    BtRuta = ui::keyButton(QStringLiteral("&Ruta"), this, "BtRuta");
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    // Clears any connection already made from this button to the screen, so a click runs only
    // grabe_zonas, with its test of the deleted districts. It must stay before the connect below,
    // or it would remove that one as well.
    disconnect(BtGrabar, &QPushButton::clicked, this, nullptr);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_zonas(); });
    BtCancelar = ui::keyButton(QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    // Goes through leave() like Esc, so with a box open the button closes the box and not the
    // screen.
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtVisitas, &QPushButton::clicked, this, [this] { muestre_programacion(); });
    connect(BtEntregas, &QPushButton::clicked, this, [this] { muestre_legalizacion(); });
    connect(BtMapaZona, &QPushButton::clicked, this, [this] { muestre_mapa(false); });
    connect(BtMapaSubzona, &QPushButton::clicked, this, [this] { muestre_mapa(true); });
    connect(BtRuta, &QPushButton::clicked, this, [this] { muestre_ruta(); });
    for (QPushButton *b : {BtVisitas, BtEntregas, BtMapaZona, BtMapaSubzona, BtRuta})
        botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    raiz->addLayout(botones);

    // Contact days.
    PnProgramacion = new TProgramacionContactos(this);
    // This box has its own class with its own F2 button; its acceptance arrives as a signal, and
    // acepte_programacion then reads the three numbers back from it.
    connect(PnProgramacion, &TProgramacionContactos::continuar, this, [this] { acepte_programacion(); });

    // Legalisation hours.
    QVBoxLayout *capa = nullptr;
    PnLegaliza = caja_emergente(this, "PnLegaliza", QStringLiteral("Horario de legalización"), capa);
    DgLegaliza = catalogos::rejilla(PnLegaliza, capa, "DgLegaliza", {}, CLegaliza, {}, {});
    DgLegaliza->setContextMenuPolicy(Qt::NoContextMenu);
    {
        QList<ui::DataGrid::ListItem> dias;
        // Stored days count from 1 while nombre_dia counts from 0: the name of index 0 goes with
        // the stored value 1.
        for (int d = 0; d < diassemana::kDias; ++d)
            dias.append({QString::number(d + 1), diassemana::nombre_dia(d)});
        DgLegaliza->setLookupList(QStringLiteral("ZOLE_DIA"), dias);
    }
    BtContinuarLegaliza = boton_caja(QStringLiteral("F2:Continuar"), PnLegaliza, "BtContinuarLegaliza");
    capa->addWidget(BtContinuarLegaliza, 0, Qt::AlignRight);
    connect(BtContinuarLegaliza, &QPushButton::clicked, this, [this] { grabe_legalizacion(); });
    PnLegaliza->resize(360, 240);

    // Route description.
    PnRuta = caja_emergente(this, "PnRuta", QStringLiteral("Descripción de la ruta"), capa);
    MmRuta = new QPlainTextEdit(PnRuta);
    MmRuta->setObjectName(QStringLiteral("MmRuta"));
    capa->addWidget(MmRuta, 1);
    BtContinuarRuta = boton_caja(QStringLiteral("F2:Continuar"), PnRuta, "BtContinuarRuta");
    capa->addWidget(BtContinuarRuta, 0, Qt::AlignRight);
    connect(BtContinuarRuta, &QPushButton::clicked, this, [this] { acepte_ruta(); });
    PnRuta->resize(420, 220);

    // Maps.
    PnMapaZona = caja_emergente(this, "PnMapaZona", QStringLiteral("Mapa del distrito"), capa);
    ImMapaZona = imagen_mapa(PnMapaZona, "ImMapaZona", this);
    capa->addWidget(ImMapaZona, 1);
    BtCerrarMapaZona = boton_caja(QStringLiteral("Cerrar"), PnMapaZona, "BtCerrarMapaZona");
    capa->addWidget(BtCerrarMapaZona, 0, Qt::AlignRight);
    // There is nothing to accept in a map box: a picture loaded from it goes straight to the field
    // of the row.
    connect(BtCerrarMapaZona, &QPushButton::clicked, PnMapaZona, &QWidget::hide);
    PnMapaZona->resize(360, 300);
    PnMapaSubzona = caja_emergente(this, "PnMapaSubzona", QStringLiteral("Mapa de la Subzona"), capa);
    ImMapaSubzona = imagen_mapa(PnMapaSubzona, "ImMapaSubzona", this);
    capa->addWidget(ImMapaSubzona, 1);
    BtCerrarMapaSubzona = boton_caja(QStringLiteral("Cerrar"), PnMapaSubzona, "BtCerrarMapaSubzona");
    capa->addWidget(BtCerrarMapaSubzona, 0, Qt::AlignRight);
    connect(BtCerrarMapaSubzona, &QPushButton::clicked, PnMapaSubzona, &QWidget::hide);
    PnMapaSubzona->resize(360, 300);
    // A map shown follows the row.
    connect(CZonas, &db::ClientDataSet::currentRowChanged, this, [this] {
        // A hidden box is skipped to avoid decoding and scaling a picture at each move between
        // rows; muestre_mapa paints afresh before showing it anyway.
        if (PnMapaZona->isVisible())
            pinte_mapa(false);
    });
    connect(CSubzonas, &db::ClientDataSet::currentRowChanged, this, [this] {
        if (PnMapaSubzona->isVisible())
            pinte_mapa(true);
    });

    // Only the districts are registered. The zones hang from them as detail, and CLegaliza stays
    // out because its box opens, writes and closes it.
    agregue_principal(CZonas);
    configure(455, 808, Grabacion::ConservarExitosos, Cierre::SinErrores);
    derechos_grabar({{QStringLiteral("CARTERA"), 60}});
    termine_creacion();
    // Needs both grids to exist. A query that fails here is reported and the screen still opens.
    cargue_listas();
    DgZonas->setFocus();
}

Tfzonas::~Tfzonas() = default;

// The names shown for the branch, seller, collector and driver codes.
void Tfzonas::cargue_listas()
{
    if (!fdm)
        return;
    // The first column of the statement is the code stored in the row and the second the name
    // displayed, so each query must select them in that order.
    auto lista = [](const QString &sql) {
        QList<ui::DataGrid::ListItem> items;
        for (const db::Row &r : fdm->Velquor.select(sql))
            items.append({r.text(0), r.text(1)});
        return items;
    };
    // One try covers the four lists: the first failure skips the rest, and the lists already set
    // remain. If the sellers' query fails, branches have names but sellers, collectors and drivers
    // do not.
    try {
        DgZonas->setLookupList(QStringLiteral("SUCU_ID"), lista(QStringLiteral("SELECT SUCU_ID, SUCU_NOMBRE FROM SUCURSALES ORDER BY SUCU_ID")));
        DgSubzonas->setLookupList(QStringLiteral("VEND_COD"),
                                  lista(QStringLiteral("SELECT VEND_COD, VEND_NOMBRE FROM VENDEDORES ORDER BY VEND_NOMBRE")));
        DgSubzonas->setLookupList(QStringLiteral("COBR_COD"),
                                  lista(QStringLiteral("SELECT COBR_COD, COBR_NOM FROM COBRADORES ORDER BY COBR_NOM")));
        // A driver is a third party marked with TERC_CONDUCTOR = 'S', so the code kept in COND_COD
        // is a NIT; that is why the column is text and not a number like the seller's.
        DgSubzonas->setLookupList(QStringLiteral("COND_COD"),
                                  lista(QStringLiteral("SELECT TERC_NIT, TERC_NOM FROM TERCEROS WHERE TERC_CONDUCTOR = 'S' "
                                                       "ORDER BY TERC_NOM")));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// --- keys ------------------------------------------------------------------------------------------

QPushButton *Tfzonas::boton_emergente_f2() const
{
    // Finds the button F2 stands for while a box is open. Since oculte_cajas leaves one box at a
    // time, the order of the tests does not matter.
    if (PnProgramacion->isVisible())
        return PnProgramacion->BtContinuar;
    if (PnLegaliza->isVisible())
        return BtContinuarLegaliza;
    if (PnRuta->isVisible())
        return BtContinuarRuta;
    // Also the answer when a map is showing, as it has nothing to accept; F2 then saves the whole
    // screen.
    return nullptr;
}

bool Tfzonas::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // click() follows the same path as the mouse. The key ends here even if the button is
        // disabled, so it can never save the screen behind an open box.
        if (QPushButton *b = boton_emergente_f2()) {
            b->click();
            return true;
        }
        grabe_zonas();
        return true;
    case Qt::Key_F8:
        // Works with another box open too: each muestre_ method hides the open one before showing
        // its own.
        muestre_programacion();
        return true;
    case Qt::Key_F9:
        muestre_legalizacion();
        return true;
    default:
        return TPantallaMaestra::functionKey(key);
    }
}

void Tfzonas::leave()
{
    // Esc hides the box shown, storing nothing of it.
    if (PnProgramacion->isVisible()) {
        PnProgramacion->hide();
        DgSubzonas->setFocus();
        return;
    }
    // Hiding the map does not undo a picture loaded while it was open; that change is part of the
    // row and is dropped only with the row's other edits.
    if (PnMapaZona->isVisible()) {
        PnMapaZona->hide();
        DgZonas->setFocus();
        return;
    }
    if (PnMapaSubzona->isVisible()) {
        PnMapaSubzona->hide();
        DgSubzonas->setFocus();
        return;
    }
    // Merely hiding this box would leave its data set open with unwritten rows, so it closes
    // through its own method, which also returns the focus.
    if (PnLegaliza->isVisible()) {
        cierre_legalizacion();
        return;
    }
    if (PnRuta->isVisible()) {
        PnRuta->hide();
        DgSubzonas->setFocus();
        return;
    }
    // Reached only with no box visible: one Esc closes a box, and it takes another to cancel the
    // screen's edits.
    cancele();
}

void Tfzonas::oculte_cajas()
{
    PnProgramacion->hide();
    PnMapaZona->hide();
    PnMapaSubzona->hide();
    PnRuta->hide();
    // Closing the hours drops what was typed there and moves the focus to the districts, so it is
    // done only when that box is the one open.
    if (PnLegaliza->isVisible())
        cierre_legalizacion();
}

void Tfzonas::ubique_caja(QWidget *caja)
{
    // Centres the box without letting its corner leave the screen: a box 360 wide lands at x = 220
    // on a screen 800 wide, and at 0 instead of -30 on one 300 wide. raise() puts it above the
    // grids, which are its siblings.
    caja->move(qMax(0, (width() - caja->width()) / 2), qMax(0, (height() - caja->height()) / 2));
    caja->show();
    caja->raise();
}

// --- save --------------------------------------------------------------------------------------------

int Tfzonas::grabe_zonas()
{
    // Returns the number of errors, so 1 here and after a refused deletion only means "not saved";
    // 0 is the sole success.
    if (!puede_grabar_maestra())
        return 1;
    // A cell still being typed is not in the data set yet. Committing both grids first puts it
    // within the save and ahead of the deletion test.
    for (ui::DataGrid *g : {DgZonas, DgSubzonas})
        g->commitEditor();
    // A district the database keeps (its customers) is reported and nothing of the save is written.
    if (!borrados_zonas_->pruebe())
        return 1;
    const int errores = grabe();
    // The record of deleted districts is cleared only after a save without errors; otherwise they
    // are tested again at the next attempt.
    if (errores == 0)
        borrados_zonas_->limpie();
    return errores;
}

// --- contact days -----------------------------------------------------------------------------------

void Tfzonas::muestre_programacion()
{
    if (!CSubzonas->isActive() || CSubzonas->isEmpty())
        return;
    // The box is filled from the data set, so the open cell is committed before anything is read.
    DgSubzonas->commitEditor();
    oculte_cajas();
    // The order is calls, visits, deliveries. All three are whole numbers, so swapping two would
    // compile and quietly show one kind of contact under another. A null reads as 0.
    PnProgramacion->muestre(CSubzonas->value(QStringLiteral("SUBZ_LLAMADA")).toInt(),
                            CSubzonas->value(QStringLiteral("SUBZ_VISITA")).toInt(),
                            CSubzonas->value(QStringLiteral("SUBZ_ENTREGA")).toInt());
}

void Tfzonas::acepte_programacion()
{
    PnProgramacion->hide();
    DgSubzonas->setFocus();
    if (!CSubzonas->isActive() || CSubzonas->isEmpty())
        return;
    // A row already being edited or inserted is used as it is; one merely browsed is first put in
    // edit, and if that is refused the box's choices are not stored.
    if (CSubzonas->state() == db::ClientDataSet::Browse && !CSubzonas->edit())
        return;
    // Changes only the row in memory: the days reach the database when grabe_zonas runs, and
    // cancelling the screen loses them.
    CSubzonas->setValue(QStringLiteral("SUBZ_LLAMADA"), PnProgramacion->llamada());
    CSubzonas->setValue(QStringLiteral("SUBZ_VISITA"), PnProgramacion->visita());
    CSubzonas->setValue(QStringLiteral("SUBZ_ENTREGA"), PnProgramacion->entrega());
}

// --- legalisation hours -----------------------------------------------------------------------------

void Tfzonas::muestre_legalizacion()
{
    if (!CZonas->isActive() || CZonas->isEmpty())
        return;
    DgZonas->commitEditor();
    oculte_cajas();
    // Closed before the parameter changes so that open() reads the rows of the current district
    // and not those of the last one shown.
    CLegaliza->close();
    CLegaliza->setParam(QStringLiteral("ZONA_ID"), CZonas->text(QStringLiteral("ZONA_ID")));
    // If the hours cannot be read the box stays hidden, and there is no grid to type into without
    // data behind it.
    if (!CLegaliza->open())
        return;
    PnLegaliza->setTitle(QStringLiteral("Horario de legalización"));
    ubique_caja(PnLegaliza);
    DgLegaliza->setFocus();
}

bool Tfzonas::grabe_legalizacion()
{
    DgLegaliza->commitEditor();
    bool escrito = false;
    if (CLegaliza->isActive()) {
        // Done before the post: an untouched new row has no day, and trying to post it could hold
        // the box open for a row the user never meant to add.
        ui::dropNewRowsWithoutKey(*CLegaliza);
        if (CLegaliza->state() != db::ClientDataSet::Browse && !CLegaliza->post()) {
            // A row that cannot be posted keeps the box open on it.
            return false;
        }
        // Writes the hours now, independently of the screen's own save, so cancelling the screen
        // later does not take them back. The result is true only when no row was refused.
        escrito = CLegaliza->applyUpdates(0) == 0;
    }
    cierre_legalizacion();
    return escrito;
}

// Hides the box; what it did not write is dropped.
void Tfzonas::cierre_legalizacion()
{
    // cancel() drops the row being edited and cancelUpdates() the posted rows not yet written, in
    // that order and before closing. After a successful write there is nothing left to drop.
    if (CLegaliza->isActive()) {
        CLegaliza->cancel();
        CLegaliza->cancelUpdates();
        CLegaliza->close();
    }
    PnLegaliza->hide();
    DgZonas->setFocus();
}

// --- route description --------------------------------------------------------------------------------

void Tfzonas::muestre_ruta()
{
    if (!CSubzonas->isActive() || CSubzonas->isEmpty())
        return;
    DgSubzonas->commitEditor();
    oculte_cajas();
    // The editor holds a copy of the text. Esc only hides the box, and the copy is replaced here
    // at the next opening, so abandoned text never reaches the row.
    MmRuta->setPlainText(CSubzonas->text(QStringLiteral("SUBZ_OBS")));
    ubique_caja(PnRuta);
    MmRuta->setFocus();
}

void Tfzonas::acepte_ruta()
{
    PnRuta->hide();
    DgSubzonas->setFocus();
    if (!CSubzonas->isActive() || CSubzonas->isEmpty())
        return;
    const QString texto = MmRuta->toPlainText();
    // Accepting without a change leaves the row out of edit, so it does not become a modified row
    // to be saved.
    if (texto == CSubzonas->text(QStringLiteral("SUBZ_OBS")))
        return;
    if (CSubzonas->state() == db::ClientDataSet::Browse && !CSubzonas->edit())
        return;
    // A description that was cleared is stored as null and not as an empty text.
    CSubzonas->setValue(QStringLiteral("SUBZ_OBS"), texto.isEmpty() ? QVariant() : QVariant(texto));
}

// --- maps -------------------------------------------------------------------------------------------------

void Tfzonas::muestre_mapa(bool subzona)
{
    db::ClientDataSet *c = subzona ? CSubzonas : CZonas;
    if (!c->isActive() || c->isEmpty())
        return;
    (subzona ? DgSubzonas : DgZonas)->commitEditor();
    oculte_cajas();
    // Painted before the box is shown, so the picture of the row seen last does not flash up
    // first.
    pinte_mapa(subzona);
    ubique_caja(subzona ? PnMapaSubzona : PnMapaZona);
}

void Tfzonas::pinte_mapa(bool subzona)
{
    db::ClientDataSet *c = subzona ? CSubzonas : CZonas;
    QLabel *imagen = subzona ? ImMapaSubzona : ImMapaZona;
    QPixmap p;
    // An empty set, a row without a picture or data that Qt cannot decode all leave `p` null,
    // which blanks the label instead of keeping the previous map.
    if (c->isActive() && !c->isEmpty())
        p.loadFromData(c->value(subzona ? QStringLiteral("SUBZ_MAPA") : QStringLiteral("ZONA_MAPA")).toByteArray());
    // Fits the picture to the label keeping its proportions, enlarging small ones too: in a label
    // of 320 x 220, one of 800 x 400 becomes 320 x 160 and one of 160 x 110 fills it. Scaling a
    // null pixmap makes Qt warn, hence the test.
    imagen->setPixmap(p.isNull() ? QPixmap() : p.scaled(imagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tfzonas::cargue_mapa(bool subzona)
{
    // Repaints only when a file was taken. The current row does not change here, so the
    // currentRowChanged handlers would not refresh the label.
    if (cargue_archivo(subzona ? CSubzonas : CZonas, subzona ? QStringLiteral("SUBZ_MAPA") : QStringLiteral("ZONA_MAPA"),
                       kFiltroMapas))
        pinte_mapa(subzona);
}

bool Tfzonas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Receives the events of the two map labels, where imagen_mapa installed this filter.
    // Releasing any mouse button over one starts the load, and returning true stops the event
    // there; everything else goes on to the base class.
    if (evento->type() == QEvent::MouseButtonRelease && (objeto == ImMapaZona || objeto == ImMapaSubzona)) {
        cargue_mapa(objeto == ImMapaSubzona);
        return true;
    }
    return TPantallaMaestra::eventFilter(objeto, evento);
}
