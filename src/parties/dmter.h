#pragma once

// Third parties data module: what a document or a master-data screen learns about a tax number
// (NIT) while the user types it: does the third party exist, its name as a third party, customer,
// supplier or driver, its roles, the withholding percentages and bases, discount and credit limits,
// collector and the customer's overdue balance; the check digit of a NIT; the shared record sets of
// the party tables; and the hand-off fields of the pickers of third parties.
//
// Every lookup is one statement of its own, prepared once per attach and run with the NIT (and the
// other values) bound, in a read-only read-committed transaction kept for it: it sees every commit
// at once and nothing is cached between calls. A NIT that is not found never raises; each lookup
// answers its "not found" value and the calling screen decides what to say. Database errors reach
// the caller (and from there the program's error handler).
//
// "Field" arguments are the caller's values, written in place.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// What `Tfdmter::dv` refuses: a NIT with something that is not a digit, or longer than fifteen
// digits. `what()` is the Spanish text the error handler shows.
class ErrorDigitoVerificacion : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Tfdmter : public QObject {
    Q_OBJECT

public:
    explicit Tfdmter(QObject *parent = nullptr);   // touches no database
    ~Tfdmter() override;

    // --- hand-off fields -----------------------------------------------------------------------
    QString nit_seleccionado;       // NIT chosen in a picker; the NIT a new third party starts with
    QString nombre_seleccionado;    // name chosen with it; on the way in, the picker's search text
    QString nit_consulta;           // the NIT of the party a screen about one party shows
    QString vendedor_seleccionado;
    QString cobrador_seleccionado;
    QString sucursal_seleccionada;
    QString vehiculo_seleccionado;
    int tipo_vehiculo_filtro = 0;
    QString id_redencion;
    bool notas_cartera = false;
    QString id_nota_cliente;
    bool seleccion_articulo_cliente = false;
    // The commitment Tfcompromisoprov shows: its COPR_ID, 0 to register a new one. The list writes
    // it before opening the screen, which takes it (leaving 0).
    int id_compromiso_proveedor = 0;

    // --- shared record sets (the SQL is fixed here; screens bind to them by name) ---------------
    db::ClientDataSet *TTercero = nullptr;      // one third party, :NIT
    db::ClientDataSet *TClientes = nullptr;     // its CLIENTES row (detail of TTercero)
    db::ClientDataSet *TProveedores = nullptr;  // its PROVEEDORES row (detail of TTercero)
    db::ClientDataSet *QTerceros = nullptr;     // SQL set by the screen
    db::ClientDataSet *QTercero = nullptr;      // SQL set by the screen
    db::ClientDataSet *QProveedores = nullptr;  // SQL set by the screen
    db::ClientDataSet *TCiudades = nullptr;     // every city by name
    db::ClientDataSet *TBarrios = nullptr;      // the neighbourhoods of a city (detail of TCiudades)
    db::ClientDataSet *TPaises = nullptr;       // every country by name
    db::ClientDataSet *Ttipoid = nullptr;       // the kinds of identity document
    db::ClientDataSet *TGruposprv = nullptr;    // supplier groups
    db::ClientDataSet *TCobrador = nullptr;     // collectors
    db::ClientDataSet *QConductor = nullptr;    // the third parties that are drivers
    db::ClientDataSet *QCorreo = nullptr;       // SQL set by the screen

    // --- the check digit -----------------------------------------------------------------------
    // The tax authority's modulus-11 check digit: weights 3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47,
    // 53, 59, 67, 71 from the rightmost digit leftwards, the sum's remainder by 11 kept when it is 0
    // or 1, else 11 minus it. An empty NIT gives 0. A NIT with anything but the digits 0 to 9, or
    // with more than fifteen digits, throws ErrorDigitoVerificacion: there is no digit to give.
    static int dv(const QString &nit);

    // A NIT as people write it, read in one place for every NIT box: "900.888.777-1" (as printed on
    // invoices), "900888777-1", "900 888 777" or "900888777". Dots, commas and blanks between digits
    // are dropped; a last "-" and one digit is the check digit typed, checked against `dv`. Gives the
    // bare NIT and its check digit (the computed one), or nothing with the Spanish reason in *por_que:
    // more than fifteen digits (never cut), a check digit that is not the NIT's, anything else in
    // the text. With `letras` (the company allows letters in NITs) a text that is not written as
    // a NIT is taken as it is, trimmed, without a check digit.
    struct NitLeido {
        QString nit;
        QString dv;   // empty for a NIT with letters
    };
    static std::optional<NitLeido> lea_nit(const QString &texto, bool letras, QString *por_que = nullptr);

    // --- lookups -------------------------------------------------------------------------------
    bool existe_nit(const QString &nit);                     // any state
    void nom_tercero(const QString &nit, QString &nombre);   // active third parties only
    QString nom_tercero(const QString &nit);
    void nombre_cliente(const QString &nit, QString &nombre);     // customer flag and CLIENTES row
    QString nombre_cliente(const QString &nit);
    void nombre_proveedor(const QString &nit, QString &nombre);   // supplier flag and PROVEEDORES row
    QString nombre_proveedor(const QString &nit);
    void nombre_conductor(const QString &nit, QString &nombre);   // driver flag, any state
    QString nombre_conductor(const QString &nit);
    bool valide_conductor(const QString &nit);
    // TERC_PROV of an active third party ("S" or "N"); empty when there is none.
    void valide_proveedor(const QString &nit, QString &bandera);
    // TERC_CLIE of the third party, any state; empty when there is none.
    void valide_solocliente(const QString &nit, QString &bandera);

    db::Decimal base_rtfte_cli(const QString &nit);   // CLIE_RTFTEBASE
    db::Decimal descuento_max(const QString &nit);    // CLIE_DTOMAX
    db::Decimal cupo_credito(const QString &nit);     // CLIE_CUPO
    int cobrador_cliente(const QString &nit);         // COBR_COD
    db::Decimal base_rtfte(const QString &nit);       // PROV_RTFTEBASE
    db::Decimal base_rtica(const QString &nit);       // PROV_RTICABASE

    // The customer's overdue balance at the date (VENCIDO_CLIENTE); 0 for an empty NIT, without
    // asking the database, and when nothing is overdue.
    db::Decimal cartera_vencida_cliente(const QString &nit, const QDate &fecha);
    // COSTO of COSTO_PROVEEDOR(clave1, clave2, fecha); 0 when either key is empty or nothing answers.
    db::Decimal precio_proveedor(const QString &clave1, const QString &clave2, const QDate &fecha);
    // EXISTE_TERCERO answers "S"; otherwise "Tercero Inactivo o no encontrado." is shown first.
    bool valide_tercero(const QString &nit);

    // The marker a refused customer gets as its name.
    static inline const QString kClienteInactivo = QStringLiteral("**__INACTIVO__**");

    // The customer's withholdings and seller, and its name. Blocked customers (in the billing
    // module every state but "A", elsewhere only "I") get "Cliente inactivo o bloqueado. consulte
    // el estado del cliente." and the name kClienteInactivo, the fields untouched. Not found: empty
    // name, fields untouched.
    void valide_cliente(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                        db::Decimal &rtcree, int &vendedor, QString &nombre);
    // The active supplier's withholdings where the caller has none (0): a percentage typed on the
    // document wins. The simplified-regime flag is written always, and a simplified-regime supplier
    // gets the configured VAT withholding of that regime whatever the VAT field held.
    void valide_proveedor_ret(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                              db::Decimal &rtcree, QString &simplificado, QString &nombre);
    // The active supplier's four withholding percentages, always written.
    void valide_retenciones(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                            db::Decimal &rtcree, QString &nombre);
    // The customer's name; its collector as text when the collector is active, else empty.
    void valide_clientCartera(const QString &nit, QString &cobrador, QString &nombre);
    // The customer's withholdings (a CLIENTES row is enough), the collector as above, and the name.
    void valide_retenCartera(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                             db::Decimal &rtcree, QString &cobrador, QString &nombre);

    // --- operations of the screens -------------------------------------------------------------
    // Gives the third party the role rows its flags ask for and it lacks: a CLIENTES row (code = NIT,
    // state "A") for a customer, a PROVEEDORES row (the group of CONTABILIDAD/TERCEROS "CODIGO DE
    // GRUPO PROVEEDORES", not in the simplified regime) for a supplier. A row that exists is never
    // touched, so saving a flag again adds nothing. Both in one transaction; errors reach the caller.
    void cree_roles(const QString &nit, bool cliente, bool proveedor);

    // Deletes the third party. The database refuses one that is a customer or a supplier (or that
    // other rows name) with its own message; errors reach the caller.
    void borre_tercero(const QString &nit);

    // The latest audit row of the third party as the modify screen shows it: date, time to the
    // second and user, two blanks apart; empty when there is none.
    QString ultima_modificacion(const QString &nit);

    // The name of a NIT, if some third party other than `nit` already has exactly this name: its NIT.
    QString nit_con_nombre(const QString &nombre, const QString &nit = {});

    // A value read from the database as a Decimal (null, text that is not a number: 0).
    static db::Decimal decimal(const QVariant &valor);

private:
    db::Connection &empresa() const;
    db::Row primera(const QString &sql, const QVariantList &params);
    QString nombre_de(const QString &sql, const QString &nit);
    // A column of the first row of `sql` for `nit` as a Decimal; 0 without a row.
    db::Decimal decimal_columna(const QString &sql, const QString &nit, const QString &campo);

    QHash<QString, std::shared_ptr<db::CachedQuery>> consultas_;
};

extern Tfdmter *fdmter;
