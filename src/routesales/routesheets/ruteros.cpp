/*
 * Runs the route sheet's screen: a header with vehicle, driver, route or district, channel and
 * assistants, over lines that name invoices. Whether an invoice is typed in the grid, picked in a
 * dialog or brought in bulk, tome_factura looks it up and fills the rest of its line; the last two
 * ways reach it through agregue_factura. Other screens answer through shared fields of fdm,
 * fdmfact and fdmter, read when the invoice dialog finishes or when this screen is activated
 * again. The mode, editable() and permite_agregar_ decide what may change, and a sheet stored as
 * confirmed is closed to editing. Before a save the widgets are copied into CEncabezado.
 */
#include "routesales/routesheets/ruteros.h"

#include "documents/definicion.h"
#include "documents/listas.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "routesales/routesheets/factrutero.h"
#include "routesales/routesheets/rutero.h"
#include "sales/dmfact.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <exception>

namespace {

// Despite its name, kRutero holds "FACTURACION", the first argument of configuracion(); the
// "RUTERO" section within it is kSeccion. lea_configuracion() passes them in that order.
const QString kRutero = QStringLiteral("FACTURACION");
const QString kSeccion = QStringLiteral("RUTERO");
const QString kPref = QStringLiteral("RUTD_PREF");
const QString kNumero = QStringLiteral("RUTD_NUMERO");
const QString kFactura = QStringLiteral("RUTD_FACTID");
// The column is spelled this way wherever it is used, including the literals in
// nuevo_encabezado_propio() and escriba_encabezado_propio(), so a change here alone would split
// them.
const QString kConfirmado = QStringLiteral("RUTE_CONFIMADO");
const QString kCerrado = QStringLiteral("RUTE_CERRADO");
const QString kYaExiste = QStringLiteral("La Factura ya existe en este rutero.");
const QString kNoAgregar = QStringLiteral("No puede agregar nuevas facturas al rutero.");

QString si_no(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

// Called while the base constructor's arguments are worked out, so it may use shared data but no
// member of this object. An id_rutero of "0" asks for a new sheet; any other value, the empty one
// included, means consultation. The "0" is cleared so that the next opening does not take it for a
// new sheet again.
TPantallaDocumento::Modo Tfruteros::modo_rutero()
{
    if (fdmfact && fdmfact->id_rutero.trimmed() == QLatin1String("0")) {
        fdmfact->id_rutero.clear();
        return Modo::Nuevo;
    }
    return Modo::Consulta;
}

Tfruteros::Tfruteros(QWidget *parent) : TPantallaDocumento(ruteros::definicion(), modo_rutero(), parent)
{
    setObjectName(QStringLiteral("Tfruteros"));
    cree_encabezado();
    termine_creacion();
    if (consulta()) {
        // The vehicle of a stored sheet is fixed, even while the rest can be edited.
        // activacion_propia(), F7 and the double click test consulta() to keep the same rule.
        BtVehiculo->hide();
        EdVehiculo->setEnabled(false);
        // A stored sheet keeps its number and date.
        EdNumero->setReadOnly(true);
        EdFecha->setReadOnly(true);
        // F8 is the invoice picker here: the crossings are the invoices' (their consultation's F8).
        if (BtCruces)
            BtCruces->hide();
        muestre_estado();
    } else {
        // Confirming and closing belong to a stored sheet: escriba_encabezado_propio() writes
        // these two boxes only in consultation, and the insurer's print is offered only once the
        // sheet is confirmed.
        CkConfirmado->hide();
        CkCerrado->hide();
        BtAseguradoraImp->hide();
    }
}

void Tfruteros::muestre_estado()
{
    // Confirmed means as held in CEncabezado, not as ticked on the screen. Ticking the box alone
    // leaves the sheet editable; the lock comes when the value has been written to the header and
    // this method runs again.
    const bool confirmado = abierta() && CEncabezado->text(kConfirmado) == QLatin1String("S");
    // This has to come first, because everything below asks editable().
    habilite_edicion(abierta() && !anulada() && !confirmado);
    // An editable sheet may still refuse new lines, when the company does not allow invoices to be
    // added after the first save.
    DgDetalle->setRowsAddable(editable() && permite_agregar_);
    BtAseguradoraImp->setVisible(confirmado);
    // The caption follows what tecla_propia() does with F2, which prints only when the sheet is no
    // longer editable. The two conditions have to change together.
    if (BtImprimir)
        BtImprimir->setText(editable() ? QStringLiteral("F2: Grabar") : QStringLiteral("F2: Imprimir"));
    // Each pointer is cast because a braced list needs a single element type. EdVehiculo is left
    // out on purpose of this list's rule: its state is fixed in the constructor for a stored
    // sheet.
    for (QWidget *w : {static_cast<QWidget *>(CkConfirmado), static_cast<QWidget *>(CkCerrado), static_cast<QWidget *>(EdConductor),
                       static_cast<QWidget *>(CbAseguradora), static_cast<QWidget *>(CbRuta), static_cast<QWidget *>(CbDistrito),
                       static_cast<QWidget *>(CbCanal), static_cast<QWidget *>(EdHora), static_cast<QWidget *>(BtTraer)})
        w->setEnabled(editable());
}

// The argument is not needed, since the state is worked out afresh from CEncabezado.
void Tfruteros::documento_regrabado(bool) { muestre_estado(); }

Tfruteros::~Tfruteros() = default;

// === the screen ====================================================================================

void Tfruteros::cree_encabezado()
{
    auto boton = [this](const char *nombre, const QString &pista, const QString &clase) {
        QToolButton *b = imagen(QString::fromLatin1(nombre), pista);
        // A button whose screen is not registered starts disabled; for the vehicle, driver and
        // route buttons activacion_propia() asks again each time it runs.
        b->setEnabled(RegistroPantallas::instancia().existe(clase));
        return b;
    };
    auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    EdVehiculo = caja(QStringLiteral("EdVehiculo"), 8);
    BtVehiculo = boton("BtVehiculo", QStringLiteral("Vehículos"), QStringLiteral("Tfvehiculos"));
    CbAseguradora = lista("CbAseguradora");
    EdConductor = caja(QStringLiteral("EdConductor"), 20, true);
    EdNomConductor = caja(QStringLiteral("EdNomConductor"), 60, true);
    BtConductor = boton("BtConductor", QStringLiteral("Conductores"), QStringLiteral("Tfbusconductor"));
    LbRuta = etiqueta(QStringLiteral("Ruta:"));
    CbRuta = lista("CbRuta");
    BtRutas = boton("BtRutas", QStringLiteral("Rutas"), QStringLiteral("Tfrutas"));
    CbDistrito = lista("CbDistrito");
    CbCanal = lista("CbCanal");
    EdHora = new QTimeEdit(this);
    EdHora->setObjectName(QStringLiteral("EdHora"));
    EdHora->setDisplayFormat(QStringLiteral("HH:mm"));
    EdAuxiliar1 = caja(QStringLiteral("EdAuxiliar1"), 20, true);
    EdNomAuxiliar1 = caja(QStringLiteral("EdNomAuxiliar1"), 60, true);
    EdAuxiliar2 = caja(QStringLiteral("EdAuxiliar2"), 20, true);
    EdNomAuxiliar2 = caja(QStringLiteral("EdNomAuxiliar2"), 60, true);
    LbCapacidad = etiqueta(QStringLiteral("Capacidad:"));
    LbCapacidad->setObjectName(QStringLiteral("LbCapacidad"));
    CkConfirmado = new QCheckBox(QStringLiteral("Confirmado"), this);
    CkConfirmado->setObjectName(QStringLiteral("CkConfirmado"));
    CkCerrado = new QCheckBox(QStringLiteral("Cerrado"), this);
    CkCerrado->setObjectName(QStringLiteral("CkCerrado"));
    // The assistants' codes are picked, never typed; a double click opens the picker too.
    for (QLineEdit *e : {EdAuxiliar1, EdAuxiliar2, EdConductor}) {
        // These boxes need the focus although nobody types in them: F5 asks whether EdAuxiliar1
        // has it to know which assistant to fill, and verifique_lineas() sends the cursor to
        // EdConductor when the driver is missing.
        e->setFocusPolicy(Qt::StrongFocus);
        e->installEventFilter(this);
    }
    EdVehiculo->installEventFilter(this);

    QGridLayout *cab = rejilla_encabezado();
    // The block starts at row 3 of the grid obtained from rejilla_encabezado(), and every position
    // is counted from f, so the whole block moves by changing this number.
    const int f = 3;
    cab->addWidget(etiqueta(QStringLiteral("Vehículo:")), f, 0);
    EdVehiculo->setMaximumWidth(120);
    EdHora->setMaximumWidth(90);
    cab->addWidget(en_fila({EdVehiculo, BtVehiculo, LbCapacidad}, -1), f, 1);
    cab->addWidget(etiqueta(QStringLiteral("Aseguradora:")), f, 2);
    cab->addWidget(CbAseguradora, f, 3);
    cab->addWidget(etiqueta(QStringLiteral("Conductor:")), f + 1, 0);
    cab->addWidget(en_fila({EdConductor, BtConductor, EdNomConductor}, 2), f + 1, 1);
    cab->addWidget(LbRuta, f + 1, 2);
    // Route and district share one cell, and lea_configuracion() shows the one in use and hides
    // the other.
    cab->addWidget(en_fila({CbRuta, CbDistrito, BtRutas}, 0), f + 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Canal:")), f + 2, 0);
    cab->addWidget(CbCanal, f + 2, 1);
    cab->addWidget(etiqueta(QStringLiteral("Hora de salida:")), f + 2, 2);
    cab->addWidget(en_fila({EdHora, CkConfirmado, CkCerrado}, -1), f + 2, 3);
    cab->addWidget(etiqueta(QStringLiteral("Auxiliar 1:")), f + 3, 0);
    cab->addWidget(en_fila({EdAuxiliar1, EdNomAuxiliar1}, 1), f + 3, 1);
    cab->addWidget(etiqueta(QStringLiteral("Auxiliar 2:")), f + 3, 2);
    cab->addWidget(en_fila({EdAuxiliar2, EdNomAuxiliar2}, 1), f + 3, 3);

    // editingFinished comes on Enter or on leaving the box, so a plate is looked up when complete
    // and not at each key. setText() does not emit it, which is why activacion_propia() calls
    // vehiculo_cambiado() itself after filling the box.
    connect(EdVehiculo, &QLineEdit::editingFinished, this, [this] { vehiculo_cambiado(); });
    connect(BtVehiculo, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfvehiculos")); });
    connect(BtConductor, &QToolButton::clicked, this, [this] { abra_tercero(u'C'); });
    connect(BtRutas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfrutas")); });

    BtTraer = ui::keyButton(QStringLiteral("Traer facturas"), this, "BtTraer");
    connect(BtTraer, &QPushButton::clicked, this, [this] { traiga_facturas(); });
    BtAseguradoraImp = ui::keyButton(QStringLiteral("F4: Aseguradora"), this, "BtAseguradoraImp");
    connect(BtAseguradoraImp, &QPushButton::clicked, this, [this] { imprima_rutero(true); });
    // Alive with the print screen, as the family's print button.
    RegistroPantallas::instancia().enlace(BtAseguradoraImp, def.clase_impresion);
    fila_botones()->insertWidget(0, BtTraer);
    fila_botones()->insertWidget(1, BtAseguradoraImp);
    if (LbTeclas)
        LbTeclas->setText(QStringLiteral("F5: Auxiliar  F6: Conductor  F7: Vehículo  F8: Facturas"));
    // A line names an invoice: no item description under the lines.
    if (EdDescripcion)
        EdDescripcion->hide();
    lea_listas();
}

void Tfruteros::lea_listas()
{
    const int agencia = fdm->agencia_usuario;
    // The four lists in one reading.
    try {
        db::Transaction tr(fdm->Velquor, db::Transaction::ReadOnly);
        documentos::llene_lista(tr, CbAseguradora, QStringLiteral("select ASEG_NIT, ASEG_NOMBRE from ASEGURADORA order by ASEG_NOMBRE"));
        documentos::llene_lista(tr, CbRuta, QStringLiteral("select RUTA_ID, RUTA_NOM from RUTAS_ENTREGA order by RUTA_NOM"));
        // Agency 0 lists every district; any other lists its own and those of SUCU_ID 0. With
        // agency 3, the districts of 3 and 0 appear and those of 5 do not. The agency is passed
        // twice because each mark takes its own value, and coalesce keeps a district without a
        // name in view, since joining a null would make the whole text null.
        documentos::llene_lista(tr, CbDistrito,
              QStringLiteral("select ZONA_ID, trim(ZONA_ID) || ' ' || coalesce(ZONA_NOM, '') from ZONAS "
                             "where (? = 0 or SUCU_ID = ? or SUCU_ID = 0) order by ZONA_ID"),
              {agencia, agencia});
        documentos::llene_lista(tr, CbCanal, QStringLiteral("select CANA_COD, CANA_NOM from CANAL order by CANA_NOM"));
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfruteros::lea_configuracion()
{
    // This setting reaches far beyond the label: it decides what "Traer facturas" does, which of
    // RUTE_RUTA and RUTE_ZONA is written, and which of the two is demanded before saving.
    modo_distrito_ = fdm->configuracion(kRutero, kSeccion, QStringLiteral("TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO"))
                         .trimmed() == QLatin1String("SI");
    // A stored sheet takes new invoices only when the company allows it; a new one always does.
    permite_agregar_ =
        !consulta() || fdm->configuracion(kRutero, kSeccion,
                                          QStringLiteral("PERMITIR AGREGAR FACTURAS DESPUES DE GRABAR POR PRIMERA VEZ EL RUTERO"))
                               .trimmed() == QLatin1String("SI");
    LbRuta->setText(modo_distrito_ ? QStringLiteral("Distrito:") : QStringLiteral("Ruta:"));
    CbRuta->setVisible(!modo_distrito_);
    BtRutas->setVisible(!modo_distrito_);
    CbDistrito->setVisible(modo_distrito_);
}

// === the lines =====================================================================================

void Tfruteros::configure_campos()
{
    const struct {
        const char *campo, *titulo;
    } columnas[] = {{"RUTD_PREF", "Pref."},   {"RUTD_NUMERO", "Factura"},   {"RUTD_NIT", "Cliente"},
                    {"RUTD_NOMCLI", "Nombre"}, {"RUTD_CONTACTO", "Contacto/Razón social"}, {"RUTD_VEND", "Vend"},
                    {"RUTD_ZONA", "Distrito"}, {"SUBZONA", "Zona"},     {"RUTD_VALOR", "Valor"},
                    {"RUTD_CAJAS", "Cajas"},   {"PESO", "Peso"}};
    // All fields are hidden first and the listed ones shown again, so a column added to the lines'
    // dataset stays out of the grid until it is named in the table above.
    for (const QString &campo : CDetalle->fieldNames())
        CDetalle->setFieldVisible(campo, false);
    for (const auto &c : columnas) {
        const QString campo = QString::fromLatin1(c.campo);
        CDetalle->setFieldVisible(campo, true);
        CDetalle->setDisplayName(campo, QString::fromUtf8(c.titulo));
        // Only the invoice's prefix and number are typed; the rest is the invoice's.
        CDetalle->setFieldReadOnly(campo, campo != kPref && campo != kNumero);
    }
}

void Tfruteros::configure_rejilla()
{
    DgDetalle->setNumberFormat(QStringLiteral("RUTD_VALOR"), QStringLiteral("#,###.00"));
    DgDetalle->setNumberFormat(QStringLiteral("RUTD_CAJAS"), QStringLiteral("#,###.00"));
    DgDetalle->setNumberFormat(QStringLiteral("PESO"), QStringLiteral("#,###.00"));
    DgDetalle->setStretchColumn(QStringLiteral("RUTD_NOMCLI"));
    // The entry is replaced by what tome_factura() leaves in numero: the completed number, or an
    // empty text when the invoice was not found. The prefix is read from the line, as it belongs
    // to another cell.
    DgDetalle->setCellCheck(kNumero, [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        QString numero = valor.toString().trimmed();
        const bool tomada = tome_factura(texto(kPref).trimmed(), numero);
        valor = numero;
        return tomada;
    });
    // A prefix typed before its number is accepted as it is, and the number's own check does the
    // search later. With a number present the pair is looked up again. If it is not found, valor
    // has to be emptied too, or the typed prefix would go back over the blank that tome_factura()
    // put in the line.
    DgDetalle->setCellCheck(kPref, [this](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
        QString numero = texto(kNumero).trimmed();
        if (numero.isEmpty())
            return true;
        const bool tomada = tome_factura(valor.toString().trimmed(), numero);
        if (numero.isEmpty())
            valor = QString();
        ponga(kNumero, numero);
        return tomada;
    });
    connect(DgDetalle, &QAbstractItemView::doubleClicked, this, [this] {
        if (!consulta() || editable())
            abra_facturas();
    });
}

void Tfruteros::nueva_linea(db::ClientDataSet &ds)
{
    // A stored sheet that takes no new invoices: the line the user started goes at once.
    if (consulta() && !permite_agregar_) {
        ui::dialogs().information(kNoAgregar);
        // Cancelling waits for the event loop because the line is still being started while this
        // runs. The state is tested again then, as the user may already have left the line.
        QTimer::singleShot(0, this, [this] {
            if (CDetalle->state() == db::ClientDataSet::Insert)
                CDetalle->cancel();
        });
        return;
    }
    // Flags start at "N" and the remaining numbers at 0 instead of null. RUTD_FACTID is left out,
    // because a null there is how acepte_linea() recognises a line that has no invoice yet.
    for (const char *c : {"RUTD_ANULADO", "RUTD_TRANSMIT", "RUTD_ENTREGADO"})
        ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    for (const char *c : {"RUTD_DEVCAJAS", "RUTD_RTFTE", "RUTD_RTIVA", "RUTD_RTICA", "RUTD_DEVID", "RUTD_RECID"})
        ds.setValue(QString::fromLatin1(c), 0);
}

bool Tfruteros::acepte_linea(db::ClientDataSet &ds)
{
    // A line without an invoice id passes, as there is nothing to ask the database about.
    const QVariant factura = ds.value(kFactura);
    if (factura.isNull())
        return true;
    // Only a line whose invoice changed is asked about again.
    if (ds.state() == db::ClientDataSet::Edit && ds.oldValue(kFactura) == factura)
        return true;
    try {
        // Prefix and number are asked about again and must still lead to the id the line holds: a
        // line with 812 passes only if the answer is 812. A null answer counts as 0 and so does
        // not match a real id. A query that fails refuses the line as well.
        const QVariant ofrecida = fdm->Velquor.selectValue(QStringLiteral("select ID from RUTERO_FACTURA(?, ?, ?)"),
                                                           {ds.text(kPref).trimmed(), ds.text(kNumero).trimmed(), rutero_actual()});
        if (ofrecida.toInt() == factura.toInt())
            return true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    ui::dialogs().information(QStringLiteral("No se encontró la factura."));
    return false;
}

// A new sheet has no id of its own yet and is passed to RUTERO_FACTURA as 0.
int Tfruteros::rutero_actual() const { return consulta() ? static_cast<int>(id_documento()) : 0; }

// Looks an invoice up and fills the current line with it. False means that the entry cannot stand,
// because it is a duplicate or the query failed. An invoice that is not found returns true but
// empties numero, and that is the sign callers test. With the prefix or the number still missing
// it returns true without searching.
bool Tfruteros::tome_factura(const QString &prefijo, QString &numero)
{
    // The number is completed first, because both the search for duplicates and the query compare
    // it in that form.
    if (!numero.isEmpty())
        numero = Tfdm::complete_numero(numero);
    if (prefijo.isEmpty() || numero.isEmpty())
        return true;
    // Another line with the same invoice.
    const int fp = CDetalle->fieldIndex(kPref), fn = CDetalle->fieldIndex(kNumero);
    const int actual = CDetalle->currentRow();
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        // The line being edited is skipped, or entering its own invoice again would be reported as
        // a duplicate.
        if (i == actual)
            continue;
        const QVariantList fila = CDetalle->rowValues(i);
        if (fila.value(fp).toString().trimmed() == prefijo && fila.value(fn).toString().trimmed() == numero) {
            ui::dialogs().information(kYaExiste);
            // Done from the event loop because the grid's cell check may still be running at this
            // point. The unfinished line is dropped and the cursor goes to the line that already
            // has the invoice; qMax turns a negative column from columnOf() into the first one.
            QTimer::singleShot(0, this, [this, i] {
                if (CDetalle->state() == db::ClientDataSet::Insert || CDetalle->state() == db::ClientDataSet::Edit)
                    CDetalle->cancel();
                CDetalle->setCurrentRow(i);
                DgDetalle->setCurrentIndex(DgDetalle->model()->index(i, qMax(0, DgDetalle->columnOf(kPref))));
            });
            return false;
        }
    }
    db::Row r;
    try {
        r = fdm->Velquor.selectOne(QStringLiteral("select ID, CLIENTE, SUCURSAL, NOMBRE, MONTO, CAJAS, VENDEDOR, ZONA, SUBZONA, "
                                                  "CONTACTO from RUTERO_FACTURA(?, ?, ?)"),
                                   {prefijo, numero, rutero_actual()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    // No row and an ID of 0 both mean not found. The line's prefix and id are blanked along with
    // the number, so that it does not keep the id of an invoice entered before.
    if (r.isEmpty() || r.value(0).toInt() == 0) {
        ui::dialogs().information(QStringLiteral("No se encontró la factura."));
        ponga(kPref, QString());
        ponga(kFactura, QVariant());
        numero.clear();
        return true;
    }
    // The positions follow the select and not the order of these lines: 3 is NOMBRE, 8 SUBZONA and
    // 9 CONTACTO.
    ponga(kFactura, r.value(0));
    ponga(QStringLiteral("RUTD_NIT"), r.value(1));
    ponga(QStringLiteral("RUTD_NOMCLI"), r.value(3));
    ponga(QStringLiteral("RUTD_VALOR"), r.value(4));
    ponga(QStringLiteral("RUTD_CAJAS"), r.value(5));
    ponga(QStringLiteral("RUTD_VEND"), r.value(6));
    ponga(QStringLiteral("RUTD_ZONA"), r.value(7));
    ponga(QStringLiteral("RUTD_CONTACTO"), r.value(9));
    ponga(QStringLiteral("SUBZONA"), r.value(8));
    // The weight has a query and a try of its own: if it fails the error is reported, but the
    // invoice stays in the line.
    try {
        ponga(QStringLiteral("PESO"), fdm->Velquor.selectValue(QStringLiteral("select PESO from PESO_FACTURA(?)"), {r.value(0)}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return true;
}

// Adds one invoice as a line of its own and posts it. A duplicate is announced yet returns true,
// so that a loop bringing many invoices goes on past it. False ends such a loop: adding is not
// allowed, the current line could not be closed, the invoice was not found or the post was
// refused.
bool Tfruteros::agregue_factura(const QString &prefijo, const QString &numero)
{
    if (!permite_agregar_ || (consulta() && !editable())) {
        ui::dialogs().information(kNoAgregar);
        return false;
    }
    const QString n = Tfdm::complete_numero(numero.trimmed());
    const int fp = CDetalle->fieldIndex(kPref), fn = CDetalle->fieldIndex(kNumero);
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        const QVariantList fila = CDetalle->rowValues(i);
        // The line under insertion at the cursor does not count as a duplicate, because it has not
        // been posted.
        if (fila.value(fp).toString().trimmed() == prefijo && fila.value(fn).toString().trimmed() == n &&
            !(i == CDetalle->currentRow() && CDetalle->state() == db::ClientDataSet::Insert)) {
            ui::dialogs().information(kYaExiste);
            return true;
        }
    }
    if (!cierre_linea() || !CDetalle->append())
        return false;
    // The prefix goes in before the search, which blanks it when the invoice is not found; the
    // number goes in afterwards, in the form the search left it.
    ponga(kPref, prefijo);
    QString tomado = n;
    tome_factura(prefijo, tomado);
    // An emptied number means that the invoice was not found, so the line just appended is
    // withdrawn.
    if (tomado.isEmpty()) {
        CDetalle->cancel();
        return false;
    }
    ponga(kNumero, tomado);
    return CDetalle->post();
}

// True means that the sheet has no lines left and the caller may go on; false, that the user chose
// to keep them.
bool Tfruteros::quite_facturas(const QString &pregunta, bool reinicia)
{
    // The unfinished line goes before the test for emptiness, so a sheet with nothing else asks no
    // question.
    if (CDetalle->state() == db::ClientDataSet::Insert || CDetalle->state() == db::ClientDataSet::Edit)
        CDetalle->cancel();
    if (CDetalle->isEmpty())
        return true;
    if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
        return false;
    quite_lineas();
    // contador_lineas() gives a reference, so this sets the counter itself. traiga_facturas()
    // passes false and lets the count continue from where it was.
    if (reinicia)
        contador_lineas() = 0;
    actualice_pie();
    return true;
}

// === the pickers ===================================================================================

void Tfruteros::abra_facturas()
{
    const QString clase = QStringLiteral("Tffactrutero");
    if (!RegistroPantallas::instancia().existe(clase))
        return;
    // An inserted line without an invoice is dropped, since the one picked arrives in a line of
    // its own through agregue_factura().
    if (CDetalle->state() == db::ClientDataSet::Insert && texto(kFactura).isEmpty())
        CDetalle->cancel();
    // The date and the route are handed over in shared fields, which have to be filled before the
    // dialog is created. The route goes as "0" in district mode or when none is chosen.
    fdm->fecha_documento = fecha_encabezado().toString(QStringLiteral("yyyy/MM/dd"));
    const QVariant ruta = documentos::dato_lista(CbRuta);
    fdmfact->ruta_seleccionada = modo_distrito_ || !ruta.isValid() || ruta.isNull() ? QStringLiteral("0") : ruta.toString();
    // The registry creates screens by name, so the cast checks that this one really is a dialog;
    // if it is not, there is no finished() to wait for.
    auto *dialogo = qobject_cast<QDialog *>(RegistroPantallas::instancia().crear(clase, this));
    if (!dialogo)
        return;
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the outcome arrives through finished(), and the dialog deletes
    // itself when it closes.
    connect(dialogo, &QDialog::finished, this, [this](int r) { resultado_facturas(r); });
    dialogo->open();
}

void Tfruteros::resultado_facturas(int resultado)
{
    if (resultado == Tffactrutero::kConsolidar) {
        const int id = fdm->id_consolidacion;
        // Reset as soon as it is read, so that a later result does not find the same consolidation
        // again.
        fdm->id_consolidacion = 0;
        // Answering no is not a cancellation: the present lines stay and the consolidated invoices
        // are added after them, with those already there announced and passed over by
        // agregue_factura().
        if (!CDetalle->isEmpty() &&
            ui::dialogs().question(QStringLiteral("Perderá las facturas previamente digitadas, Continuar?")) == ui::Answer::Yes) {
            quite_lineas();
            contador_lineas() = 0;
        }
        QList<db::Row> filas;
        try {
            filas = fdm->Velquor.select(QStringLiteral("select f.PREF_PRE, f.FACT_NUMERO from CONSOLIDE_FALTANTES c "
                                                       "join FACTURAS f on f.FACT_ID = c.CEFA_IDORI where c.CEFA_ID = ? "
                                                       "order by c.CEFA_ITEM"),
                                        {id});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // The loop stops at the first invoice that cannot be added, and the lines posted before it
        // remain. After a failed query filas is empty and nothing is added.
        for (const db::Row &f : filas)
            if (!agregue_factura(f.text(0).trimmed(), f.text(1).trimmed()))
                break;
        actualice_pie();
    } else if (resultado == Tffactrutero::kSeleccion) {
        // Both fields are taken before the return below, so a selection refused as a duplicate
        // does not linger in them.
        const QString prefijo = tome_texto(fdm->prefijo_seleccionado);
        const QString numero = tome_texto(fdm->numero_seleccionado);
        const int fp = CDetalle->fieldIndex(kPref), fn = CDetalle->fieldIndex(kNumero);
        for (int i = 0; i < CDetalle->recordCount(); ++i) {
            const QVariantList fila = CDetalle->rowValues(i);
            if (fila.value(fp).toString().trimmed() == prefijo && fila.value(fn).toString().trimmed() == numero) {
                ui::dialogs().information(QStringLiteral("La factura ya existe en este rutero."));
                return;
            }
        }
        agregue_factura(prefijo, numero);
        actualice_pie();
    }
}

void Tfruteros::traiga_facturas()
{
    EdHora->setFocus();
    // Only district mode fetches invoices by itself; by route, the button is another way to the
    // invoice picker.
    if (!modo_distrito_) {
        if (!consulta() || editable())
            abra_facturas();
        return;
    }
    if (!quite_facturas(QStringLiteral("Perderá los items previamente digitados, Continuar?"), false))
        return;
    const QVariant zona = documentos::dato_lista(CbDistrito), canal = documentos::dato_lista(CbCanal);
    if (!zona.isValid() || zona.isNull() || !canal.isValid() || canal.isNull()) {
        ui::dialogs().information(QStringLiteral("Debe indicar la ruta/zona y canal a traer."));
        return;
    }
    QList<db::Row> filas;
    try {
        // The procedure gives ids, and the join turns them into prefix and number, which is what
        // agregue_factura() takes.
        filas = fdm->Velquor.select(QStringLiteral("select f.PREF_PRE, f.FACT_NUMERO from FACTURAS_DISTRITO(?, ?, ?) d "
                                                   "join FACTURAS f on f.FACT_ID = d.ID"),
                                    {zona, canal, fecha_encabezado()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    for (const db::Row &f : filas)
        if (!agregue_factura(f.text(0).trimmed(), f.text(1).trimmed()))
            break;
    actualice_pie();
}

void Tfruteros::abra_tercero(QChar destino)
{
    // The person chosen comes back in fdmter->nit_seleccionado with no sign of which box it is
    // for, so the destination is kept here until activacion_propia() reads it: 'C' is the driver,
    // 'A' the first assistant and 'B' the second.
    destino_tercero_ = destino;
    abra(destino == u'C' ? QStringLiteral("Tfbusconductor") : QStringLiteral("Tfterceros"));
}

void Tfruteros::activacion_propia()
{
    // The pickers' buttons are alive once their screens are part of the program.
    const RegistroPantallas &registro = RegistroPantallas::instancia();
    // The vehicle can be chosen only on a new sheet, the driver also on a stored one that is still
    // editable.
    BtVehiculo->setEnabled(!consulta() && registro.existe(QStringLiteral("Tfvehiculos")));
    BtConductor->setEnabled((!consulta() || editable()) && registro.existe(QStringLiteral("Tfbusconductor")));
    BtRutas->setEnabled(registro.existe(QStringLiteral("Tfrutas")));
    // The insurers and routes a picker's screen may have changed meanwhile.
    lea_listas();
    if (!fdmter)
        return;
    // Taken even if the box turns out to be disabled, so that a choice of no use here does not
    // wait for another activation.
    const QString vehiculo = tome_texto(fdmter->vehiculo_seleccionado);
    if (!vehiculo.isEmpty() && EdVehiculo->isEnabled()) {
        EdVehiculo->setText(vehiculo);
        vehiculo_cambiado();
    }
    const QString nit = tome_texto(fdmter->nit_seleccionado);
    // The name left by the picker is discarded, because conductor_cambiado() and
    // auxiliar_cambiado() look it up from the code.
    fdmter->nombre_seleccionado.clear();
    if (nit.isEmpty())
        return;
    if (destino_tercero_ == u'C') {
        EdConductor->setText(nit);
        conductor_cambiado();
    } else if (destino_tercero_ == u'A') {
        EdAuxiliar1->setText(nit);
        auxiliar_cambiado(EdAuxiliar1, EdNomAuxiliar1);
    } else if (destino_tercero_ == u'B') {
        EdAuxiliar2->setText(nit);
        auxiliar_cambiado(EdAuxiliar2, EdNomAuxiliar2);
    }
}

// True means that the key has been dealt with here, even if the sheet's state left nothing to do;
// false leaves it to the family's own handling.
bool Tfruteros::tecla_propia(int key)
{
    const bool editando = !consulta() || editable();
    switch (key) {
    case Qt::Key_F2:
        // A sheet that no longer changes is printed on its prefix's layout, and the editor closes.
        if (!consulta() || editable() || anulada())
            return false;
        imprima_rutero(false);
        return true;
    case Qt::Key_F5:
        // F5 serves the first assistant only while the cursor is in EdAuxiliar1; from anywhere
        // else it picks the second.
        if (editando)
            abra_tercero(EdAuxiliar1->hasFocus() ? u'A' : u'B');
        return true;
    case Qt::Key_F6:
        if (editando)
            abra_tercero(u'C');
        return true;
    case Qt::Key_F7:
        if (!consulta())
            abra(QStringLiteral("Tfvehiculos"));
        return true;
    case Qt::Key_F8:
        // The picker opens even where no line may be added: each one is refused then.
        if (!consulta() || (abierta() && !anulada()))
            abra_facturas();
        return true;
    case Qt::Key_F4:
        // The search (the family's F4 of a new sheet) opens out of the legalisation's mode.
        if (fdmfact)
            fdmfact->modo_legalizacion = false;
        return consulta();
    default:
        return false;
    }
}

bool Tfruteros::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click follows the conditions of F5 to F7: driver and assistants while the sheet can
    // be edited, the vehicle only on a new one. What is not taken here goes on to the base class.
    if (evento->type() == QEvent::MouseButtonDblClick && (!consulta() || editable())) {
        if (objeto == EdVehiculo && !consulta()) {
            abra(QStringLiteral("Tfvehiculos"));
            return true;
        }
        if (objeto == EdConductor || objeto == EdAuxiliar1 || objeto == EdAuxiliar2) {
            abra_tercero(objeto == EdConductor ? u'C' : objeto == EdAuxiliar1 ? u'A' : u'B');
            return true;
        }
    }
    return TPantallaDocumento::eventFilter(objeto, evento);
}

// === the header ====================================================================================

void Tfruteros::vehiculo_cambiado()
{
    const QString placa = EdVehiculo->text().trimmed();
    if (placa.isEmpty())
        return;
    try {
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select VEHI_CONDUCTOR, VEHI_CAPACIDAD from VEHICULOS where VEHI_COD = ?"), {placa});
        if (r.isEmpty()) {
            ui::dialogs().information(QStringLiteral("No se encontró el vehículo indicado."));
            EdVehiculo->clear();
            return;
        }
        // The vehicle's driver replaces the one on the screen, while a vehicle without a driver
        // leaves the present one as it is.
        if (!r.text(0).trimmed().isEmpty()) {
            EdConductor->setText(r.text(0).trimmed());
            conductor_cambiado();
            LbCapacidad->setText(QStringLiteral("Capacidad: ") + r.text(1));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfruteros::conductor_cambiado()
{
    const QString nit = EdConductor->text().trimmed();
    if (nit.isEmpty())
        return;
    // The code is checked by finding its name. An empty name, also the result when fdmter is
    // missing, clears the code, and the name box takes the same empty text so that it does not
    // keep the previous driver's.
    const QString nombre = fdmter ? fdmter->nombre_conductor(nit) : QString();
    if (nombre.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el conductor."));
        EdConductor->clear();
    }
    EdNomConductor->setText(nombre);
}

// Serves both assistants, which is why the boxes come as arguments. It works as the driver's check
// does, but asks nom_tercero(), the lookup for third parties, instead of nombre_conductor().
void Tfruteros::auxiliar_cambiado(QLineEdit *codigo, QLineEdit *nombre)
{
    const QString nit = codigo->text().trimmed();
    if (nit.isEmpty())
        return;
    const QString n = fdmter ? fdmter->nom_tercero(nit) : QString();
    if (n.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el tercero."));
        codigo->clear();
    }
    nombre->setText(n);
}

void Tfruteros::nuevo_encabezado_propio()
{
    // A new sheet gets its "N" for confirmed and closed from here, because
    // escriba_encabezado_propio() does not write those two boxes until the sheet is stored.
    for (const char *c : {"RUTE_TRANSMIT", "NUMOK", "RUTE_CONFIMADO", "RUTE_CERRADO", "RUTE_ANULADO"})
        CEncabezado->setValue(QString::fromLatin1(c), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("RUTE_GASTOS"), 0);
}

void Tfruteros::muestre_encabezado_propio()
{
    EdVehiculo->setText(CEncabezado->text(QStringLiteral("RUTE_VEHICULO")).trimmed());
    EdConductor->setText(CEncabezado->text(QStringLiteral("RUTE_CONDUCTOR")).trimmed());
    EdNomConductor->setText(CEncabezado->text(QStringLiteral("RUTE_NOMCOND")).trimmed());
    // A stored sheet shows its vehicle's capacity as a vehicle chosen does.
    QString capacidad;
    if (!EdVehiculo->text().isEmpty()) {
        try {
            // The capacity is asked for directly, because vehiculo_cambiado() would also replace
            // the driver stored in the sheet with the vehicle's.
            capacidad = fdm->Velquor.selectValue(QStringLiteral("select VEHI_CAPACIDAD from VEHICULOS where VEHI_COD = ?"), {EdVehiculo->text()})
                            .toString();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    LbCapacidad->setText(capacidad.isEmpty() ? QStringLiteral("Capacidad:") : QStringLiteral("Capacidad: ") + capacidad);
    documentos::elija_lista(CbAseguradora, CEncabezado->value(QStringLiteral("RUTE_ASEGURA")));
    documentos::elija_lista(CbRuta, CEncabezado->value(QStringLiteral("RUTE_RUTA")));
    documentos::elija_lista(CbDistrito, CEncabezado->value(QStringLiteral("RUTE_ZONA")));
    documentos::elija_lista(CbCanal, CEncabezado->value(QStringLiteral("RUTE_CANAL")));
    EdHora->setTime(CEncabezado->value(QStringLiteral("RUTE_HORA")).toTime());
    EdAuxiliar1->setText(CEncabezado->text(QStringLiteral("RUTE_AUXILIAR1")).trimmed());
    EdAuxiliar2->setText(CEncabezado->text(QStringLiteral("RUTE_AUXILIAR2")).trimmed());
    // This screen stores only the assistants' codes, so their names are looked up on each display,
    // while the driver's name comes from RUTE_NOMCOND in the header itself.
    EdNomAuxiliar1->setText(EdAuxiliar1->text().isEmpty() || !fdmter ? QString() : fdmter->nom_tercero(EdAuxiliar1->text()));
    EdNomAuxiliar2->setText(EdAuxiliar2->text().isEmpty() || !fdmter ? QString() : fdmter->nom_tercero(EdAuxiliar2->text()));
    CkConfirmado->setChecked(CEncabezado->text(kConfirmado) == QLatin1String("S"));
    CkCerrado->setChecked(CEncabezado->text(kCerrado) == QLatin1String("S"));
    // The lines exported from the grid's menu are named after the sheet.
    DgDetalle->setExportName(QStringLiteral("Rutero") + CEncabezado->text(QStringLiteral("PREF_PRE")).trimmed() +
                             CEncabezado->text(QStringLiteral("RUTE_NUMERO")).trimmed());
}

void Tfruteros::escriba_encabezado_propio()
{
    // Sets a column only when its value really differs, so a save that changes nothing leaves the
    // header untouched. Texts are compared trimmed, so a padded "ABC12 " equals "ABC12". Null is
    // compared apart, because as text it looks the same as an empty value.
    auto escriba = [this](const char *columna, const QVariant &valor) {
        const QString c = QString::fromLatin1(columna);
        const QVariant antes = CEncabezado->value(c);
        if (antes.toString().trimmed() != valor.toString().trimmed() || antes.isNull() != valor.isNull())
            CEncabezado->setValue(c, valor);
    };
    // A blank box is stored as null and not as an empty text.
    auto texto_o_nulo = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    escriba("RUTE_VEHICULO", texto_o_nulo(EdVehiculo->text()));
    escriba("RUTE_CONDUCTOR", texto_o_nulo(EdConductor->text()));
    escriba("RUTE_NOMCOND", texto_o_nulo(EdNomConductor->text()));
    escriba("RUTE_ASEGURA", documentos::dato_lista(CbAseguradora));
    // The mode in force decides which of these two columns takes a value; the other is set to
    // null, so a sheet is not saved with both a route and a district.
    escriba("RUTE_RUTA", modo_distrito_ ? QVariant() : documentos::dato_lista(CbRuta));
    escriba("RUTE_ZONA", modo_distrito_ ? documentos::dato_lista(CbDistrito) : QVariant());
    escriba("RUTE_CANAL", documentos::dato_lista(CbCanal));
    escriba("RUTE_HORA", EdHora->time());
    escriba("RUTE_AUXILIAR1", texto_o_nulo(EdAuxiliar1->text()));
    escriba("RUTE_AUXILIAR2", texto_o_nulo(EdAuxiliar2->text()));
    if (consulta()) {
        escriba("RUTE_CONFIMADO", si_no(CkConfirmado->isChecked()));
        escriba("RUTE_CERRADO", si_no(CkCerrado->isChecked()));
    }
}

QString Tfruteros::texto_pie() const
{
    // Each arg() fills the lowest numbered mark still left, so the order of the calls has to
    // follow %1 to %4. The totals are summed from the lines on every call, with no running figure
    // to maintain.
    return QStringLiteral("Facturas: %1   Valor: %2   Cajas: %3   Peso: %4")
        .arg(CDetalle->recordCount())
        .arg(db::formatNumber(suma(QStringLiteral("RUTD_VALOR")), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(QStringLiteral("RUTD_CAJAS")), 2, db::displayStyle()))
        .arg(db::formatNumber(suma(QStringLiteral("PESO")), 2, db::displayStyle()));
}

// === the save ======================================================================================

bool Tfruteros::verifique_lineas()
{
    // The family's own checks come first, and if they fail neither the header is copied nor the
    // messages below shown.
    if (!TPantallaDocumento::verifique_lineas())
        return false;
    escriba_encabezado_propio();
    bool completo = true;
    // Reports every missing value instead of stopping at the first, but only the first one may
    // take the cursor, and only if its box is enabled. With the vehicle and the route both missing
    // there are two messages and the cursor ends in EdVehiculo.
    auto exija = [&completo](bool vacio, const char *mensaje, QWidget *caja) {
        if (!vacio)
            return;
        ui::dialogs().information(QString::fromUtf8(mensaje));
        if (completo && caja->isEnabled())
            caja->setFocus();
        completo = false;
    };
    exija(EdVehiculo->text().trimmed().isEmpty(), "Debe indicar el Vehículo.", EdVehiculo);
    exija(EdConductor->text().trimmed().isEmpty(), "Debe indicar el conductor.", EdConductor);
    if (modo_distrito_)
        exija(documentos::dato_lista(CbDistrito).isNull(), "Debe indicar el distrito del rutero.", CbDistrito);
    else
        exija(documentos::dato_lista(CbRuta).isNull(), "Debe indicar la ruta del documento.", CbRuta);
    return completo;
}

void Tfruteros::antes_de_escribir()
{
    TPantallaDocumento::antes_de_escribir();
    // Repeats the copy made in verifique_lineas(). Since only differences are set, it changes
    // nothing unless a widget was altered in between.
    escriba_encabezado_propio();
    // The save's print is the prefix's layout.
    fdmfact->rutero_valorizado = false;
}

void Tfruteros::imprima_rutero(bool valorizado)
{
    // Printing needs a sheet that is open and a registered print screen; otherwise the call does
    // nothing and this window stays.
    if (!RegistroPantallas::instancia().existe(def.clase_impresion) || !abierta())
        return;
    // The print screen is told which sheet and which layout through these two fields, so both are
    // set before it opens. The insurer's button passes true for valorizado, F2 false.
    fdmfact->id_rutero_impresion = QString::number(id_documento());
    fdmfact->rutero_valorizado = valorizado;
    abra(def.clase_impresion);
    // The qualified name goes straight to the leave() of ScreenBase, past any that
    // TPantallaDocumento or this class may define.
    ui::ScreenBase::leave();
}
