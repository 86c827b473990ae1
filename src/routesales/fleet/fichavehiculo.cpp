/*
 * Edits one row of VEHICULOS: the plate, the owner, the holder, the driver, the catalogue lists
 * and the insurance dates. A list of links moves values between the row and the boxes, through
 * muestre in one direction and tome in the other, while the plate and the two NITs are also
 * checked when their boxes are left and again on saving. Third parties can be picked in another
 * screen: elija_tercero notes which box is waiting and opens the search, and activar collects the
 * chosen NIT from fdmter when this form is active again. grabe runs the checks, posts and applies
 * the row and calls the derived form's grabado, and leave asks before dropping changes.
 */
#include "routesales/fleet/fichavehiculo.h"

#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "routesales/fleet/flota_comun.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

using terceros_comun::caja;
using terceros_comun::etiqueta;

// The list queries share one shape: the code to store comes first, the name to show second, and
// the rows are ordered by that name.
const QString kSqlTipos = QStringLiteral("select TIVH_COD, TICH_NOM from TIPO_VEHICULO order by TICH_NOM");
const QString kSqlMarcas = QStringLiteral("select VHMA_COD, VHMA_NOM from VEHICULO_MARCA order by VHMA_NOM");
const QString kSqlLineas = QStringLiteral("select VHLI_COD, VHLI_NOM from VEHICULO_LINEA order by VHLI_NOM");
const QString kSqlCarrocerias = QStringLiteral("select VHCA_ID, VHCA_NOM from VEHICULO_CARROCERIA order by VHCA_NOM");
const QString kSqlAseguradoras = QStringLiteral("select ASEG_NIT, ASEG_NOMBRE from ASEGURADORA order by ASEG_NOMBRE");
// Takes third parties marked as drivers that are also active. A vehicle can therefore name a
// driver who is no longer among these rows.
const QString kSqlConductores =
    QStringLiteral("select terc_nit, terc_nom from terceros where terc_conductor = 'S' and terc_estado = 'S' order by terc_nom");

QPushButton *boton_lado(QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(QStringLiteral("..."), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFixedWidth(24);
    // A click on the button does not by itself take the focus from the box beside it, and Tab
    // skips the button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// A box (or list) and its button on one cell.
QHBoxLayout *con_boton(QWidget *campo, QPushButton *boton, QWidget *mas = nullptr)
{
    // The spare width goes to the last widget that can use it. For the driver that is the list
    // itself; for the owner the NIT box stays at its fixed 100 pixels and the name after the
    // button stretches.
    auto *fila = new QHBoxLayout;
    fila->setSpacing(2);
    fila->addWidget(campo, mas ? 0 : 1);
    fila->addWidget(boton);
    if (mas)
        fila->addWidget(mas, 1);
    return fila;
}

}  // namespace

FichaVehiculo::FichaVehiculo(const QString &nombre, const QString &titulo, QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setFixedSize(472, 414);
    TVehiculo = new db::ClientDataSet(fdm->Velquor, QStringLiteral("TVehiculo"), this);
    TVehiculo->setObjectName(QStringLiteral("TVehiculo"));
    TVehiculo->setProviderName(QStringLiteral("TVehiculo"));
    // One vehicle is read by its plate. :ID has to be given a value before the data set is opened,
    // and the table and key set below identify the row when changes are applied.
    TVehiculo->setCommandText(QStringLiteral("SELECT * FROM VEHICULOS WHERE VEHI_COD = :ID"));
    TVehiculo->setUpdateTable(QStringLiteral("VEHICULOS"));
    TVehiculo->setKeyFields({QStringLiteral("VEHI_COD")});
    // Comes last because the links built inside copy the TVehiculo pointer.
    cree_controles();
}

FichaVehiculo::~FichaVehiculo() = default;

void FichaVehiculo::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 4, 6, 4);
    capa->setSpacing(2);
    auto *rejilla = new QGridLayout;
    rejilla->setVerticalSpacing(2);
    rejilla->setHorizontalSpacing(4);
    capa->addLayout(rejilla);

    EdPlaca = caja(this, "EdPlaca", 10);
    EdNumero = caja(this, "EdNumero", 15);
    EdPropietario = caja(this, "EdPropietario", 20);
    EdNomPropietario = caja(this, "EdNomPropietario", 60);
    EdTenedor = caja(this, "EdTenedor", 20);
    EdNomTenedor = caja(this, "EdNomTenedor", 60);
    // The names are not typed: they follow from the NITs, filled in by muestre and by the two
    // handlers that check those NITs. Leaving them out of the Tab chain takes the user straight to
    // the next box.
    for (QLineEdit *e : {EdNomPropietario, EdNomTenedor}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit *e : {EdPropietario, EdTenedor}) {
        e->setFixedWidth(100);
        // Lets eventFilter see the double click that opens the search of third parties.
        e->installEventFilter(this);
    }
    CbConductor = terceros_comun::lista(this, "CbConductor");
    CbTipo = terceros_comun::lista(this, "CbTipo");
    CbMarca = terceros_comun::lista(this, "CbMarca");
    CbLinea = terceros_comun::lista(this, "CbLinea");
    CbCarroceria = terceros_comun::lista(this, "CbCarroceria");
    EdModelo = caja(this, "EdModelo", 30);
    EdCapacidad = terceros_comun::caja_numero(this, "EdCapacidad", 9, 0);
    EdPeso = terceros_comun::caja_numero(this, "EdPeso", 13, 2);
    EdRegistro = caja(this, "EdRegistro", 20);
    EdRepotenciado = caja(this, "EdRepotenciado", 4);
    EdColor = caja(this, "EdColor", 60);
    EdSerie = caja(this, "EdSerie", 20);
    // Created in the order Tab goes through them.
    EdSegContractual = flota::caja_fecha(this, "EdSegContractual");
    EdSegExtra = flota::caja_fecha(this, "EdSegExtra");
    EdFecSoat = flota::caja_fecha(this, "EdFecSoat");
    EdPoliza = caja(this, "EdPoliza", 20);
    CbAseguradora = terceros_comun::lista(this, "CbAseguradora");
    BtPropietario = boton_lado(this, "BtPropietario");
    BtTenedor = boton_lado(this, "BtTenedor");
    BtConductor = boton_lado(this, "BtConductor");
    BtTipo = boton_lado(this, "BtTipo");
    BtMarca = boton_lado(this, "BtMarca");
    BtLinea = boton_lado(this, "BtLinea");
    BtCarroceria = boton_lado(this, "BtCarroceria");
    BtAseguradora = boton_lado(this, "BtAseguradora");

    // f is the grid row and moves on with the last cell placed in it. Type and make share row 4,
    // for instance: the type's label and list and the make's label use f, and the make's list uses
    // f++, which leaves row 5 for the line.
    int f = 0;
    rejilla->addWidget(etiqueta(QStringLiteral("Placa:"), this, EdPlaca), f, 0);
    rejilla->addWidget(EdPlaca, f, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Nro. Interno:"), this, EdNumero), f, 2);
    rejilla->addWidget(EdNumero, f++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Propietario:"), this, EdPropietario), f, 0);
    rejilla->addLayout(con_boton(EdPropietario, BtPropietario, EdNomPropietario), f++, 1, 1, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Tenedor"), this, EdTenedor), f, 0);
    rejilla->addLayout(con_boton(EdTenedor, BtTenedor, EdNomTenedor), f++, 1, 1, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Conductor:"), this, CbConductor), f, 0);
    rejilla->addLayout(con_boton(CbConductor, BtConductor), f++, 1, 1, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Tipo:"), this, CbTipo), f, 0);
    rejilla->addLayout(con_boton(CbTipo, BtTipo), f, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Marca:"), this, CbMarca), f, 2);
    rejilla->addLayout(con_boton(CbMarca, BtMarca), f++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral("Línea:"), this, CbLinea), f, 0);
    rejilla->addLayout(con_boton(CbLinea, BtLinea), f, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("Carroceria:"), this, CbCarroceria), f, 2);
    rejilla->addLayout(con_boton(CbCarroceria, BtCarroceria), f++, 3);
    terceros_comun::dos_cajas(rejilla, f++, QStringLiteral("Modelo:"), EdModelo, QStringLiteral("Capacidad:"), EdCapacidad);
    terceros_comun::dos_cajas(rejilla, f++, QStringLiteral("Peso vacio:"), EdPeso, QStringLiteral("Reg. Nal. de carga:"),
                              EdRegistro);
    terceros_comun::dos_cajas(rejilla, f++, QStringLiteral("Repotenciado a:"), EdRepotenciado, QStringLiteral("Color:"), EdColor);
    rejilla->addWidget(etiqueta(QStringLiteral("Serie:"), this, EdSerie), f, 0);
    rejilla->addWidget(EdSerie, f++, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    // The insurance expiries, whose captions are longer than the grid's, each on a row of its own.
    for (auto [texto, fecha] : {std::pair{"Vence Seg. contractual:", EdSegContractual},
                                std::pair{"Vence Seg. extracontrac.:", EdSegExtra}}) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(etiqueta(QString::fromUtf8(texto), this, fecha));
        fila->addWidget(fecha);
        fila->addStretch(1);
        capa->addLayout(fila);
    }

    // The policy boxes were created as children of the form; adding them to this group's layout
    // makes the group their parent.
    GbSoat = new QGroupBox(QStringLiteral("SOAT"), this);
    GbSoat->setObjectName(QStringLiteral("GbSoat"));
    auto *soat = new QGridLayout(GbSoat);
    soat->setContentsMargins(6, 2, 6, 2);
    soat->setVerticalSpacing(2);
    soat->addWidget(etiqueta(QStringLiteral("Fecha:"), GbSoat, EdFecSoat), 0, 0);
    soat->addWidget(EdFecSoat, 0, 1);
    soat->addWidget(etiqueta(QStringLiteral("Póliza:"), GbSoat, EdPoliza), 0, 2);
    soat->addWidget(EdPoliza, 0, 3);
    soat->addWidget(etiqueta(QStringLiteral("Aseguradora:"), GbSoat, CbAseguradora), 1, 0);
    soat->addLayout(con_boton(CbAseguradora, BtAseguradora), 1, 1, 1, 3);
    capa->addWidget(GbSoat);
    capa->addStretch(1);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    BtGrabar = terceros_comun::boton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = terceros_comun::boton(QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    using terceros_comun::enlace_texto;
    // The same links serve to show the row, to gather it and to detect changes, so a box added to
    // the form without one would be neither saved nor noticed by cambiado. The two name boxes are
    // left out on purpose of that: their text belongs to TERCEROS, not to the vehicle.
    enlaces_ << enlace_texto(TVehiculo, EdPlaca, QStringLiteral("VEHI_COD"))
             << enlace_texto(TVehiculo, EdPropietario, QStringLiteral("TERC_NIT"))
             << enlace_texto(TVehiculo, EdNumero, QStringLiteral("VEHI_NUMERO"))
             << flota::enlace_lista(TVehiculo, CbTipo, QStringLiteral("VEHI_TIPO"))
             << flota::enlace_lista(TVehiculo, CbMarca, QStringLiteral("VEHI_MARCA"))
             << enlace_texto(TVehiculo, EdModelo, QStringLiteral("VEHI_MODELO"))
             << flota::enlace_lista(TVehiculo, CbLinea, QStringLiteral("VEHI_LINEA"))
             << enlace_texto(TVehiculo, EdCapacidad, QStringLiteral("VEHI_CAPACIDAD"))
             << enlace_texto(TVehiculo, EdPeso, QStringLiteral("VEHI_PESOV"))
             << enlace_texto(TVehiculo, EdRegistro, QStringLiteral("VEHI_REGISTRONC"))
             << enlace_texto(TVehiculo, EdTenedor, QStringLiteral("VEHI_TENEDOR"))
             << flota::enlace_lista(TVehiculo, CbConductor, QStringLiteral("VEHI_CONDUCTOR"))
             << flota::enlace_lista(TVehiculo, CbCarroceria, QStringLiteral("VEHI_CARROC"))
             << enlace_texto(TVehiculo, EdRepotenciado, QStringLiteral("VEHI_REPOTENCIADO"))
             << flota::enlace_fecha(TVehiculo, EdSegContractual, QStringLiteral("VEHI_SEGCONTR"))
             << flota::enlace_fecha(TVehiculo, EdSegExtra, QStringLiteral("VEHI_SEGEXTRA"))
             << enlace_texto(TVehiculo, EdColor, QStringLiteral("VEHI_COLOR"))
             << enlace_texto(TVehiculo, EdSerie, QStringLiteral("VEHI_SERIE"))
             << flota::enlace_fecha(TVehiculo, EdFecSoat, QStringLiteral("VEHI_FECSOAT"))
             << flota::enlace_lista(TVehiculo, CbAseguradora, QStringLiteral("VEHI_SOATASEG"))
             << enlace_texto(TVehiculo, EdPoliza, QStringLiteral("VEHI_SOAT"));

    // editingFinished comes both with Enter and when the focus leaves, so one text can be reported
    // twice. The three handlers compare it with the last value they checked and return when it is
    // the same.
    connect(EdPlaca, &QLineEdit::editingFinished, this, [this] { placa_cambiada(); });
    connect(EdPropietario, &QLineEdit::editingFinished, this, [this] { propietario_cambiado(); });
    connect(EdTenedor, &QLineEdit::editingFinished, this, [this] { tenedor_cambiado(); });
    // The letter says where the chosen NIT goes when activar collects it: "A" the owner, "T" the
    // holder, "C" the driver.
    connect(BtPropietario, &QPushButton::clicked, this, [this] { elija_tercero(QStringLiteral("A"), QStringLiteral("Tfterceros")); });
    connect(BtTenedor, &QPushButton::clicked, this, [this] { elija_tercero(QStringLiteral("T"), QStringLiteral("Tfterceros")); });
    connect(BtConductor, &QPushButton::clicked, this, [this] { elija_tercero(QStringLiteral("C"), QStringLiteral("Tfbusconductor")); });
    // Catalogue buttons just open their screen and bring no value back; activar reloads the lists
    // afterwards. The three search buttons are connected apart because they have to note a
    // destination first.
    const struct {
        QPushButton *boton;
        const char *clase;
    } catalogos[] = {{BtTipo, "Tftipovehi"},
                     {BtMarca, "Tfvehimarca"},
                     {BtLinea, "Tfvehilinea"},
                     {BtCarroceria, "Tfvehicarroc"},
                     {BtAseguradora, "Tfasegura"}};
    auto &registro = RegistroPantallas::instancia();
    for (const auto &c : catalogos) {
        // The lambda keeps its own copy of the name, since the catalogos table is gone by the time
        // the button is pressed.
        const QString clase = QString::fromLatin1(c.clase);
        connect(c.boton, &QPushButton::clicked, this, [clase] { abra_pantalla(clase); });
        registro.enlace(c.boton, clase);
    }
    registro.enlace(BtPropietario, QStringLiteral("Tfterceros"));
    registro.enlace(BtTenedor, QStringLiteral("Tfterceros"));
    registro.enlace(BtConductor, QStringLiteral("Tfbusconductor"));
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
}

bool FichaVehiculo::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click on the owner or holder NIT does the same as its button. Returning true keeps
    // the event from the box, which would otherwise select the word under the pointer.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == EdPropietario)
            elija_tercero(QStringLiteral("A"), QStringLiteral("Tfterceros"));
        else if (objeto == EdTenedor)
            elija_tercero(QStringLiteral("T"), QStringLiteral("Tfterceros"));
        if (objeto == EdPropietario || objeto == EdTenedor)
            return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

void FichaVehiculo::elija_tercero(const QString &destino, const QString &clase)
{
    // The destination and the emptied selection must be in place before the search opens. If the
    // user leaves the search without choosing, activar then finds no NIT and the boxes stay as
    // they were, instead of receiving one from an earlier search.
    destino_tercero = destino;
    if (fdmter) {
        fdmter->nit_seleccionado.clear();
        fdmter->nombre_seleccionado.clear();
    }
    abra_pantalla(clase);
}

// With aseguradoras false the insurers are not read again and CbAseguradora keeps the entries it
// had.
void FichaVehiculo::cargue_listas(bool aseguradoras)
{
    flota::cargue_lista(CbTipo, kSqlTipos);
    flota::cargue_lista(CbMarca, kSqlMarcas);
    flota::cargue_lista(CbLinea, kSqlLineas);
    flota::cargue_lista(CbCarroceria, kSqlCarrocerias);
    flota::cargue_lista(CbConductor, kSqlConductores);
    if (aseguradoras)
        flota::cargue_lista(CbAseguradora, kSqlAseguradoras);
}

void FichaVehiculo::muestre()
{
    terceros_comun::muestre_enlaces(enlaces_, TVehiculo);
    // The values just shown count as already checked. With plate "ABC123" on the form, leaving the
    // box untouched compares equal in placa_cambiada and runs no query, and the same goes for the
    // owner and the holder.
    placa_revisada_ = EdPlaca->text().trimmed();
    propietario_revisado_ = EdPropietario->text().trimmed();
    tenedor_revisado_ = EdTenedor->text().trimmed();
    // The names are looked up here rather than through the handlers, so a stored NIT without a
    // name shows a blank instead of a message and stays in its box.
    EdNomPropietario->setText(propietario_revisado_.isEmpty() || !fdmter ? QString() : fdmter->nom_tercero(propietario_revisado_));
    EdNomTenedor->setText(tenedor_revisado_.isEmpty() || !fdmter ? QString() : fdmter->nom_tercero(tenedor_revisado_));
}

bool FichaVehiculo::tome()
{
    // Tells the caller there is no row to gather into; grabe stops on it.
    if (!TVehiculo->isActive() || TVehiculo->isEmpty())
        return false;
    return terceros_comun::tome_enlaces(enlaces_, TVehiculo);
}

bool FichaVehiculo::cambiado() const
{
    if (!TVehiculo->isActive() || TVehiculo->isEmpty())
        return false;
    // Looks first for changes the data set already holds and then for boxes that differ from their
    // column, which catches text typed but not yet gathered. Without an open row nothing counts as
    // changed.
    if (TVehiculo->changeCount() > 0)
        return true;
    for (const terceros_comun::Enlace &e : enlaces_)
        if (!terceros_comun::iguales(e.lea(), TVehiculo->value(e.campo)))
            return true;
    return false;
}

void FichaVehiculo::placa_cambiada()
{
    const QString placa = EdPlaca->text().trimmed();
    // Compared after trimming, so blanks added around the same plate do not start a new check.
    if (placa == placa_revisada_)
        return;
    // Noted before the query and the message. If the message takes the focus and the box reports
    // again, the same plate returns at once instead of being asked about a second time.
    placa_revisada_ = placa;
    // The vehicle's own plate is no duplicate, whatever its case: with "ABC123" as the original,
    // typing "abc123" skips the query. An empty plate is left for grabe to report.
    if (placa.isEmpty() || placa.compare(placa_original_, Qt::CaseInsensitive) == 0)
        return;
    bool existe = false;
    try {
        existe = !fdm->Velquor.select(QStringLiteral("select vehi_cod from vehiculos where vehi_cod = ?"), {placa}).isEmpty();
    } catch (const std::exception &e) {
        // A failed query is reported here and existe stays false, so the plate remains in the box.
        fdm->ENoManejada(e);
    }
    if (existe) {
        ui::dialogs().information(QStringLiteral("Ya existe el vehículo con placa ") + placa);
        // The checked value is emptied together with the box. Typing the same plate again then
        // differs from it and is looked up again, rather than passing as already checked.
        EdPlaca->clear();
        placa_revisada_.clear();
        EdPlaca->setFocus();
    }
}

void FichaVehiculo::propietario_cambiado()
{
    const QString nit = EdPropietario->text().trimmed();
    if (nit == propietario_revisado_)
        return;
    // Noted before the lookup for the same reason as the plate: a message that moves the focus
    // must not start the check again.
    propietario_revisado_ = nit;
    // The old name goes first, so it does not stay beside a NIT it does not belong to, even when
    // the lookup below cannot be made.
    EdNomPropietario->clear();
    if (nit.isEmpty() || !fdmter)
        return;
    const QString nombre = fdmter->nom_tercero(nit);
    // An empty name is taken as a NIT that does not exist. The box and its checked value are both
    // emptied, so entering the same NIT again repeats the lookup.
    if (nombre.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el tercero."));
        EdPropietario->clear();
        propietario_revisado_.clear();
        EdPropietario->setFocus();
        return;
    }
    EdNomPropietario->setText(nombre);
}

// Follows the same steps as propietario_cambiado on the holder's box. The difference comes on
// saving: grabe insists on an owner but accepts a vehicle without a holder.
void FichaVehiculo::tenedor_cambiado()
{
    const QString nit = EdTenedor->text().trimmed();
    if (nit == tenedor_revisado_)
        return;
    tenedor_revisado_ = nit;
    EdNomTenedor->clear();
    if (nit.isEmpty() || !fdmter)
        return;
    const QString nombre = fdmter->nom_tercero(nit);
    if (nombre.isEmpty()) {
        ui::dialogs().information(QStringLiteral("Tercero no encontrado."));
        EdTenedor->clear();
        tenedor_revisado_.clear();
        EdTenedor->setFocus();
        return;
    }
    EdNomTenedor->setText(nombre);
}

void FichaVehiculo::activar(bool aseguradoras)
{
    // A form that is not on screen leaves the selection in fdmter untouched.
    if (!isVisible())
        return;
    // Read before anything else and kept in a local, because both the reload of the lists and the
    // choice of destination come later.
    const QString nit = fdmter ? tome_texto(fdmter->nit_seleccionado) : QString();
    if (fdmter)
        fdmter->nombre_seleccionado.clear();
    // The lists are read again even when no NIT came back, since the user may be returning from a
    // catalogue screen with a new make or line.
    cargue_listas(aseguradoras);
    if (nit.isEmpty())
        return;
    // The :: is needed: inside this class a plain tome would find the member that gathers the
    // boxes.
    const QString destino = ::tome(destino_tercero);
    if (destino == QLatin1String("A")) {
        EdPropietario->setText(nit);
        // setText does not emit editingFinished, so the handler is called by hand to check the NIT
        // and fill in the name.
        propietario_cambiado();
        EdPropietario->setFocus();
    } else if (destino == QLatin1String("T")) {
        EdTenedor->setText(nit);
        tenedor_cambiado();
        EdTenedor->setFocus();
    } else if (destino == QLatin1String("C")) {
        // The driver is a list, not a box, so the code is selected in it, after cargue_listas has
        // read the drivers again. For example, BtConductor notes "C", the user picks a driver in
        // the search, and this line selects that NIT and passes the driver's name along.
        terceros_comun::elija_codigo(CbConductor, nit, fdmter ? fdmter->nombre_conductor(nit) : QString());
        CbConductor->setFocus();
    }
}

bool FichaVehiculo::grabe()
{
    // What is being typed counts.
    placa_cambiada();
    // F2 can arrive while the cursor is still in a box, before editingFinished has come. For
    // values already checked these calls return at once.
    propietario_cambiado();
    tenedor_cambiado();
    // These checks also stop a plate already in use or an owner that was not found: the handlers
    // above have emptied the box by now, so it is reported as missing.
    if (EdPlaca->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar la placa del vehículo."));
        EdPlaca->setFocus();
        return false;
    }
    if (EdPropietario->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Falta ingresar el NIT o CC del cliente."));
        EdPropietario->setFocus();
        return false;
    }
    // The link reads the plate from the box, so the trimmed text has to be put back before tome
    // gathers it.
    EdPlaca->setText(EdPlaca->text().trimmed());
    if (!tome())
        return false;
    // A row still being edited or inserted is posted first, so that its values are among the
    // changes applyUpdates sends. A refused post ends the save here.
    if (TVehiculo->state() == db::ClientDataSet::Edit || TVehiculo->state() == db::ClientDataSet::Insert)
        if (!TVehiculo->post())
            return false;
    // A refused row stays as the user typed it; the error handler said why.
    if (TVehiculo->applyUpdates(0) != 0) {
        // Back in edit state, the row can be corrected and saved again with F2.
        TVehiculo->edit();
        return false;
    }
    // The derived form hears of the save only at this point, once the row is in the database.
    grabado();
    return true;
}

void FichaVehiculo::leave()
{
    // A call that arrives while the form is already closing returns here, so the question is not
    // asked twice.
    if (cerrando_)
        return;
    // The question appears only when there is something to lose. With any answer other than Yes
    // the form stays open and cerrando_ is still false, so Esc works again later.
    if (cambiado() && ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")) !=
                          ui::Answer::Yes)
        return;
    cerrando_ = true;
    // cancel drops the edit in progress and cancelUpdates the changes posted but not applied; both
    // come before close, while the row is still there.
    TVehiculo->cancel();
    TVehiculo->cancelUpdates();
    TVehiculo->close();
    ui::ScreenBase::leave();
}

bool FichaVehiculo::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        // F2 is reported as handled whether or not the row was saved, so the base screen does not
        // process it again.
        return true;
    }
    return ui::ScreenBase::functionKey(key);
}
