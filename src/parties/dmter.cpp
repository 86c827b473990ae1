/*
 * Answers questions about a NIT by running one parameterised statement for each question and
 * turning its first row, or the lack of one, into the caller's value. The lookups go through
 * primera, which keeps the prepared queries in consultas_ under their SQL text, and most differ
 * only in the statement and the column they read. The constructor also builds the shared record
 * sets and connects the shell's third-party boxes to this module. The main data module fdm has to
 * exist first: without it the record sets stay null and a lookup throws. The global fdmter and its
 * hand-off fields are the state shared with screens and pickers.
 */
#include "parties/dmter.h"

#include <QRegularExpression>

#include "platform/db/numberformat.h"
#include "platform/ui/dialogs.h"
#include "shell/cajatercero.h"
#include "shell/dm.h"

#include <array>

// Set by the first instance constructed and cleared when that same instance is destroyed; outside
// that span it is null, which is why the link class below tests it.
Tfdmter *fdmter = nullptr;

#include "parties/comunes.h"
#include "shell/entrega.h"

namespace {

using terceros_comun::kContabilidad;
using terceros_comun::kTerceros;

// One name serves as data set name, object name and provider name, so the three cannot drift
// apart. The SQL may be empty for sets whose statement comes later.
db::ClientDataSet *conjunto(db::Connection &conexion, const QString &nombre, const QString &sql, QObject *padre)
{
    auto *ds = new db::ClientDataSet(conexion, nombre, padre);
    ds->setObjectName(nombre);
    ds->setProviderName(nombre);
    ds->setCommandText(sql);
    return ds;
}

// The statements of the lookups. Each has its NIT (and whatever else) as bound parameters.
namespace sql {
// There is no filter on the state, so inactive third parties are found too. It carries the
// customer flag because valide_solocliente shares it with existe_nit.
const QString existe = QStringLiteral("select terc_nit, terc_nom, terc_clie, terc_prov from terceros where terc_nit = ?");
const QString proveedorActivo = QStringLiteral(
    "select terc_nit, terc_nom, terc_clie, terc_prov from terceros where terc_estado = 'S' and terc_nit = ?");
const QString conductor = QStringLiteral(
    "select terc_nit, terc_nom, terc_clie, terc_prov from terceros where terc_conductor = 'S' and terc_nit = ?");
const QString tercero = QStringLiteral("select terc_nit, terc_nom from terceros where terc_estado = 'S' and terc_nit = ?");
const QString nombreConductor =
    QStringLiteral("select t.terc_nit, terc_nom from terceros t where t.terc_nit = ? and t.terc_conductor = 'S'");
// The inner join means that a third party flagged as a customer but lacking a CLIENTES row counts
// as not found. The name, base, discount, credit and valide_cliente lookups share this text, and
// therefore one prepared query.
const QString valCliente = QStringLiteral(
    "select t.terc_nit, terc_nom, vend_cod, clie_estado, clie_rtefte, clie_rteiva, clie_rteica, clie_rtftebase, "
    "clie_dtomax, clie_cupo, clie_rtcree from terceros t join clientes c on c.terc_nit = t.terc_nit "
    "where t.terc_nit = ? and t.terc_clie = 'S'");
const QString proveedor = QStringLiteral(
    "select t.terc_nit, terc_nom, prov_retefte, prov_rteiva, prov_rteica, prov_rtftebase, prov_simplificado, "
    "prov_rtcree from terceros t join proveedores p on p.terc_nit = t.terc_nit where t.terc_nit = ? and t.terc_prov = 'S'");
// Same columns as the statement above, but only for active third parties; valide_proveedor_ret
// uses it, while nombre_proveedor and base_rtfte accept inactive ones.
const QString proveedorRet = QStringLiteral(
    "select t.terc_nit, terc_nom, prov_retefte, prov_rteiva, prov_rteica, prov_rtftebase, prov_simplificado, "
    "prov_rtcree from terceros t join proveedores p on p.terc_nit = t.terc_nit "
    "where t.terc_estado = 'S' and t.terc_nit = ? and t.terc_prov = 'S'");
// The ICA base arrives in the column of the income-tax base, as every caller of this family reads it.
const QString proveedorIca = QStringLiteral(
    "select t.terc_nit, terc_nom, prov_retefte, prov_rteiva, prov_rteica, prov_rticabase prov_rtftebase, "
    "prov_simplificado, prov_rtcree from terceros t join proveedores p on p.terc_nit = t.terc_nit "
    "where t.terc_nit = ? and t.terc_prov = 'S'");
const QString retenciones = QStringLiteral(
    "select terc_nom, prov_retefte, prov_rteiva, prov_rteica, prov_rtcree from proveedores c "
    "join terceros t on c.terc_nit = t.terc_nit where t.terc_nit = ? and terc_estado = 'S'");
const QString cliente = QStringLiteral(
    "select t.terc_nit, terc_nom, cobr_cod, clie_rtefte, clie_rteiva, clie_rteica, clie_rtftebase, clie_dtomax "
    "from terceros t join clientes c on c.terc_nit = t.terc_nit where t.terc_nit = ? and t.terc_clie = 'S'");
// The outer join keeps customers without a collector: they come back with a null COBR_ESTADO,
// which cobrador_activo turns into an empty collector.
const QString clienteCartera = QStringLiteral(
    "select t.terc_nit, terc_nom, c.cobr_cod, cb.cobr_estado from terceros t join clientes c on c.terc_nit = t.terc_nit "
    "left outer join cobradores cb on cb.cobr_cod = c.cobr_cod where t.terc_nit = ? and t.terc_clie = 'S'");
const QString retenCartera = QStringLiteral(
    "select terc_nom, clie_rtefte, clie_rteiva, clie_rteica, c.cobr_cod, cobr_estado, clie_rtcree from clientes c "
    "left outer join cobradores cb on c.cobr_cod = cb.cobr_cod join terceros t on c.terc_nit = t.terc_nit "
    "where t.terc_nit = ?");
// A sum without grouping gives one row even when nothing is overdue, with null in it; decimal()
// makes that 0.
const QString cartera = QStringLiteral("select sum(saldo) saldo from vencido_cliente(?, ?, 0, 'S')");
const QString existeTercero = QStringLiteral("select * from existe_tercero(?)");
const QString costoProveedor = QStringLiteral("select * from costo_proveedor(?, ?, ?)");
// Date and time can tie when several changes are recorded in the same instant, so audi_id decides
// which one is the latest.
const QString auditoria = QStringLiteral(
    "select first 1 audi_fecha, audi_hora, audi_usuario from auditoria where tido_cod = 102 and audi_cod = ? "
    "order by audi_fecha desc, audi_hora desc, audi_id desc");
const QString nombreIgual = QStringLiteral(
    "select first 1 terc_nit from terceros where terc_nom = ? and terc_nit <> ? order by terc_nit");
}  // namespace sql

// The shell's third-party boxes reach the picker's hand-off fields and the name lookup through here.
class EnlaceDeTerceros : public EnlaceTerceros {
public:
    void busque(const QString &texto) override
    {
        // The search text travels in the same field that later brings back the chosen name, so
        // reading the field before the picker has written it gives the search text.
        if (fdmter)
            fdmter->nombre_seleccionado = texto;
    }
    TerceroElegido elegido() const override
    {
        return fdmter ? TerceroElegido{fdmter->nit_seleccionado, fdmter->nombre_seleccionado} : TerceroElegido{};
    }
    TerceroElegido tome() override
    {
        if (!fdmter)
            return {};
        // The leading :: is needed because inside this class tome means the member, which takes no
        // arguments and hides the free function.
        return {::tome(fdmter->nit_seleccionado), ::tome(fdmter->nombre_seleccionado)};
    }
    QString nombre(const QString &nit) override { return fdmter ? fdmter->nom_tercero(nit) : QString(); }
    void nit_nuevo(const QString &nit) override
    {
        if (fdmter)
            fdmter->nit_seleccionado = nit;
    }
    std::optional<QString> lea_nit(const QString &texto, QString *por_que) override
    {
        // Tfdmter::lea_nit is static, so NITs can be read even while fdmter is null. Only the bare
        // NIT is handed on; the check digit is dropped here.
        const std::optional<Tfdmter::NitLeido> leido = Tfdmter::lea_nit(texto, terceros_comun::letras_en_nit(), por_que);
        return leido ? std::optional<QString>(leido->nit) : std::nullopt;
    }
};

EnlaceDeTerceros &enlace_de_terceros()
{
    // A single object for the whole program, created on first use. The destructor of Tfdmter
    // relies on its address being stable to recognise its own link.
    static EnlaceDeTerceros enlace;
    return enlace;
}

}  // namespace

Tfdmter::Tfdmter(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("fdmter"));
    if (!fdmter)
        fdmter = this;
    // A second instance neither takes over the global nor installs the link, so destroying it does
    // not disturb the first.
    if (fdmter == this)
        instale_enlace_terceros(&enlace_de_terceros());
    // Without the main data module there is no connection to build on, so every record set pointer
    // stays null, though the object and its hand-off fields exist.
    if (!fdm)
        return;
    db::Connection &v = fdm->Velquor;
    TTercero = conjunto(v, QStringLiteral("TTercero"), QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT"), this);
    TTercero->setUpdateTable(QStringLiteral("TERCEROS"));
    TTercero->setKeyFields({QStringLiteral("TERC_NIT")});
    TClientes = conjunto(v, QStringLiteral("TClientes"), QStringLiteral("SELECT * FROM CLIENTES WHERE TERC_NIT = :TERC_NIT"),
                         this);
    TClientes->setUpdateTable(QStringLiteral("CLIENTES"));
    TClientes->setKeyFields({QStringLiteral("TERC_NIT")});
    TProveedores = conjunto(v, QStringLiteral("TProveedores"),
                            QStringLiteral("SELECT * FROM PROVEEDORES WHERE TERC_NIT = :TERC_NIT"), this);
    TProveedores->setUpdateTable(QStringLiteral("PROVEEDORES"));
    TProveedores->setKeyFields({QStringLiteral("TERC_NIT")});
    // The linking field has the same name as the :TERC_NIT parameter in both detail statements,
    // which ties each detail to the master's current NIT. Renaming one means renaming the other.
    TTercero->addDetail(TClientes, {QStringLiteral("TERC_NIT")});
    TTercero->addDetail(TProveedores, {QStringLiteral("TERC_NIT")});
    // These sets start with no statement; a screen has to give them one before opening them.
    QTerceros = conjunto(v, QStringLiteral("QTerceros"), QString(), this);
    QTercero = conjunto(v, QStringLiteral("QTercero"), QString(), this);
    QProveedores = conjunto(v, QStringLiteral("QProveedores"), QString(), this);
    TCiudades = conjunto(v, QStringLiteral("TCiudades"), QStringLiteral("SELECT * FROM CIUDADES ORDER BY CIUD_NOM"), this);
    TCiudades->setUpdateTable(QStringLiteral("CIUDADES"));
    TCiudades->setKeyFields({QStringLiteral("CIUD_COD")});
    TBarrios = conjunto(v, QStringLiteral("TBarrios"), QStringLiteral("SELECT * FROM BARRIOS WHERE CIUD_COD = :CIUD_COD"), this);
    TBarrios->setUpdateTable(QStringLiteral("BARRIOS"));
    // The key is the city plus BARR_ID, so an update identifies a neighbourhood by both columns.
    TBarrios->setKeyFields({QStringLiteral("CIUD_COD"), QStringLiteral("BARR_ID")});
    TCiudades->addDetail(TBarrios, {QStringLiteral("CIUD_COD")});
    TPaises = conjunto(v, QStringLiteral("TPaises"), QStringLiteral("SELECT * FROM PAISES ORDER BY PAIS_NOM"), this);
    TPaises->setUpdateTable(QStringLiteral("PAISES"));
    TPaises->setKeyFields({QStringLiteral("PAIS_ID")});
    Ttipoid = conjunto(v, QStringLiteral("Ttipoid"), QStringLiteral("SELECT * FROM TIPO_ID"), this);
    TGruposprv = conjunto(v, QStringLiteral("TGruposprv"), QStringLiteral("SELECT * FROM GRUPOS_PROVEEDORES ORDER BY GRPR_COD"),
                          this);
    TGruposprv->setUpdateTable(QStringLiteral("GRUPOS_PROVEEDORES"));
    TGruposprv->setKeyFields({QStringLiteral("GRPR_COD")});
    TCobrador = conjunto(v, QStringLiteral("TCobrador"), QStringLiteral("SELECT * FROM COBRADORES"), this);
    TCobrador->setUpdateTable(QStringLiteral("COBRADORES"));
    TCobrador->setKeyFields({QStringLiteral("COBR_COD")});
    QConductor = conjunto(v, QStringLiteral("QConductor"), QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_CONDUCTOR = 'S'"),
                          this);
    QCorreo = conjunto(v, QStringLiteral("QCorreo"), QString(), this);
    // The record sets get the packet size, the fetch text and the one error handler.
    fdm->ConfigurarProviders(this);
}

Tfdmter::~Tfdmter()
{
    // The prepared queries are released first, before the link and the global are taken down.
    consultas_.clear();
    if (fdmter == this) {
        // The link is removed only if it is still this one; another that was installed meanwhile
        // stays in place.
        if (enlace_terceros() == &enlace_de_terceros())
            instale_enlace_terceros(nullptr);
        fdmter = nullptr;
    }
}

// The constructor tolerates a missing fdm but the queries cannot, so the absence surfaces here as
// an exception at the first lookup.
db::Connection &Tfdmter::empresa() const
{
    if (!fdm)
        throw std::logic_error("the main data module does not exist");
    return fdm->Velquor;
}

db::Row Tfdmter::primera(const QString &sentencia, const QVariantList &params)
{
    // The key is the complete SQL text, so two lookups with the same statement share one prepared
    // query and a change of even one blank makes another. If empresa() throws, nothing is inserted
    // and the next call tries again.
    auto it = consultas_.find(sentencia);
    if (it == consultas_.end())
        it = consultas_.insert(sentencia, std::make_shared<db::CachedQuery>(empresa(), sentencia));
    return (*it)->first(params);
}

db::Decimal Tfdmter::decimal(const QVariant &valor) { return db::toDecimalOrZero(valor); }

// --- the check digit -----------------------------------------------------------------------------

int Tfdmter::dv(const QString &nit)
{
    // For 900888777, the digits from the right times 3, 7, 13, 17, 19, 23, 29, 37 and 41 give 21 +
    // 49 + 91 + 136 + 152 + 184 + 0 + 0 + 369 = 1002. Its remainder by 11 is 1, which is kept, so
    // the check digit is 1.
    static constexpr std::array<int, 15> pesos = {3, 7, 13, 17, 19, 23, 29, 37, 41, 43, 47, 53, 59, 67, 71};
    const qsizetype n = nit.size();
    int suma = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = nit.at(i);
        if (c < u'0' || c > u'9')
            throw ErrorDigitoVerificacion(
                QStringLiteral("'%1' no es un NIT válido para calcular el dígito de verificación: solo puede tener dígitos.")
                    .arg(nit)
                    .toStdString());
        // Weights are assigned from the right, so the last digit has index 0 whatever the length.
        // In a NIT of sixteen digits the first one has index 15 and is refused at once.
        const qsizetype indice = n - 1 - i;
        if (indice >= qsizetype(pesos.size()))
            throw ErrorDigitoVerificacion(
                QStringLiteral("El NIT %1 tiene %2 dígitos: el dígito de verificación se calcula con quince como máximo.")
                    .arg(nit)
                    .arg(n)
                    .toStdString());
        // Fifteen nines add up to 4761, so the sum cannot overflow an int.
        suma += (c.unicode() - u'0') * pesos[indice];
    }
    const int r = suma % 11;
    // Remainders 2 to 10 become 9 down to 1, so the result is a single digit. The NIT 12 sums 2 ×
    // 3 + 1 × 7 = 13, leaves 2 and gives 9.
    return r == 0 || r == 1 ? r : 11 - r;
}

std::optional<Tfdmter::NitLeido> Tfdmter::lea_nit(const QString &texto, bool letras, QString *por_que)
{
    // The reason is optional for callers, so por_que may be null; it is written only on a refusal
    // and keeps its old text on success.
    auto rechace = [por_que](const QString &razon) -> std::optional<NitLeido> {
        if (por_que)
            *por_que = razon;
        return std::nullopt;
    };
    const QString escrito = texto.trimmed();
    // An empty box is a valid answer, an empty NIT with an empty check digit, and not a refusal;
    // callers that require a NIT have to test for it.
    if (escrito.isEmpty())
        return NitLeido{};
    // Digits grouped by dots, commas or blanks, and at most one check digit after a dash.
    static const QRegularExpression forma(QStringLiteral("^([0-9](?:[0-9]|[., ](?=[0-9]))*)(?:\\s*-\\s*([0-9]))?$"));
    // A separator must have a digit right after it, so "900.888" matches but "900..888" and "900."
    // do not. Group 1 keeps the separators, and group 2 is empty when no check digit was typed.
    const QRegularExpressionMatch m = forma.match(escrito);
    if (!m.hasMatch()) {
        // Letters are allowed only for texts that fail the pattern; one that looks like a NIT
        // still has its length and check digit tested. So "900888777-12" is kept whole here, while
        // "900888777-2" is refused further down.
        if (letras)
            return NitLeido{escrito, QString()};
        return rechace(QStringLiteral("El NIT «%1» no es válido: escriba solo los dígitos, con puntos si quiere, "
                                      "y el dígito de verificación después de un guion (900.888.777-1).")
                           .arg(escrito));
    }
    QString nit = m.captured(1);
    nit.remove(QRegularExpression(QStringLiteral("[., ]")));
    // Tested before calling dv, which throws for more than fifteen digits. As the pattern leaves
    // nothing but digits, dv cannot throw after this point.
    if (nit.size() > 15)
        return rechace(QStringLiteral("El NIT %1 tiene %2 dígitos: un NIT tiene quince como máximo.")
                           .arg(nit)
                           .arg(nit.size()));
    const QString calculado = QString::number(dv(nit));
    const QString digitado = m.captured(2);
    // A check digit left out is accepted and the computed one returned. For "900.888.777-2" the
    // computed digit is 1, so the text is refused.
    if (!digitado.isEmpty() && digitado != calculado)
        return rechace(QStringLiteral("El dígito de verificación del NIT %1 es %2, no %3: revise el NIT.")
                           .arg(nit, calculado, digitado));
    return NitLeido{nit, calculado};
}

// --- lookups -------------------------------------------------------------------------------------

db::Decimal Tfdmter::decimal_columna(const QString &sentencia, const QString &nit, const QString &campo)
{
    // A missing row, a null column and a stored zero all come out as 0, so callers cannot tell an
    // unknown NIT from a party with no value.
    const db::Row r = primera(sentencia, {nit});
    return r.isEmpty() ? db::Decimal() : decimal(r.value(campo));
}

bool Tfdmter::existe_nit(const QString &nit) { return !primera(sql::existe, {nit}).isEmpty(); }

// Shared by the name lookups: the statement passed in decides which parties count. TERC_NOM is
// written in capitals, as Firebird reports unquoted column names.
QString Tfdmter::nombre_de(const QString &sentencia, const QString &nit)
{
    const db::Row r = primera(sentencia, {nit});
    return r.isEmpty() ? QString() : r.text(QStringLiteral("TERC_NOM"));
}

// The form with a reference always overwrites nombre, leaving it empty when the NIT is not found,
// so an old name does not survive.
void Tfdmter::nom_tercero(const QString &nit, QString &nombre) { nombre = nombre_de(sql::tercero, nit); }
QString Tfdmter::nom_tercero(const QString &nit) { return nombre_de(sql::tercero, nit); }

void Tfdmter::nombre_cliente(const QString &nit, QString &nombre) { nombre = nombre_de(sql::valCliente, nit); }
QString Tfdmter::nombre_cliente(const QString &nit) { return nombre_de(sql::valCliente, nit); }

void Tfdmter::nombre_proveedor(const QString &nit, QString &nombre) { nombre = nombre_de(sql::proveedor, nit); }
QString Tfdmter::nombre_proveedor(const QString &nit) { return nombre_de(sql::proveedor, nit); }

void Tfdmter::nombre_conductor(const QString &nit, QString &nombre) { nombre = nombre_de(sql::nombreConductor, nit); }
QString Tfdmter::nombre_conductor(const QString &nit) { return nombre_de(sql::nombreConductor, nit); }

bool Tfdmter::valide_conductor(const QString &nit) { return !primera(sql::conductor, {nit}).isEmpty(); }

void Tfdmter::valide_proveedor(const QString &nit, QString &bandera)
{
    const db::Row r = primera(sql::proveedorActivo, {nit});
    // The flag is handed back as stored, not judged: a party that exists without being a supplier
    // gives its own value, and only an empty text means that no active party was found.
    bandera = r.isEmpty() ? QString() : r.text(QStringLiteral("TERC_PROV"));
}

void Tfdmter::valide_solocliente(const QString &nit, QString &bandera)
{
    const db::Row r = primera(sql::existe, {nit});
    bandera = r.isEmpty() ? QString() : r.text(QStringLiteral("TERC_CLIE"));
}

db::Decimal Tfdmter::base_rtfte_cli(const QString &nit)
{
    return decimal_columna(sql::valCliente, nit, QStringLiteral("CLIE_RTFTEBASE"));
}

db::Decimal Tfdmter::descuento_max(const QString &nit)
{
    return decimal_columna(sql::valCliente, nit, QStringLiteral("CLIE_DTOMAX"));
}

db::Decimal Tfdmter::cupo_credito(const QString &nit)
{
    return decimal_columna(sql::valCliente, nit, QStringLiteral("CLIE_CUPO"));
}

int Tfdmter::cobrador_cliente(const QString &nit)
{
    const db::Row r = primera(sql::cliente, {nit});
    // An unknown NIT, a null code and a code that is not a number all give 0.
    return r.isEmpty() ? 0 : r.value(QStringLiteral("COBR_COD")).toInt();
}

db::Decimal Tfdmter::base_rtfte(const QString &nit)
{
    return decimal_columna(sql::proveedor, nit, QStringLiteral("PROV_RTFTEBASE"));
}

db::Decimal Tfdmter::base_rtica(const QString &nit)
{
    // The column asked for is right despite its name: proveedorIca returns prov_rticabase under
    // the alias prov_rtftebase.
    return decimal_columna(sql::proveedorIca, nit, QStringLiteral("PROV_RTFTEBASE"));
}

db::Decimal Tfdmter::cartera_vencida_cliente(const QString &nit, const QDate &fecha)
{
    if (nit.isEmpty())
        return db::Decimal();
    // An invalid date is bound as null, which leaves the choice of date to the database procedure.
    const db::Row r = primera(sql::cartera, {nit, fecha.isValid() ? QVariant(fecha) : QVariant()});
    if (r.isEmpty())
        return db::Decimal();
    return decimal(r.value(0));
}

db::Decimal Tfdmter::precio_proveedor(const QString &clave1, const QString &clave2, const QDate &fecha)
{
    if (clave1.isEmpty() || clave2.isEmpty())
        return db::Decimal();
    // Here too an invalid date goes as null; both keys are known to be filled by now.
    const db::Row r = primera(sql::costoProveedor, {clave1, clave2, fecha.isValid() ? QVariant(fecha) : QVariant()});
    return r.isEmpty() ? db::Decimal() : decimal(r.value(QStringLiteral("COSTO")));
}

bool Tfdmter::valide_tercero(const QString &nit)
{
    const db::Row r = primera(sql::existeTercero, {nit});
    // No row and an answer other than "S" are treated alike. The message is shown from here, so
    // callers should only react to the result and not report it again.
    if (!r.isEmpty() && r.text(QStringLiteral("OK")) == QLatin1String("S"))
        return true;
    ui::dialogs().information(QStringLiteral("Tercero Inactivo o no encontrado."));
    return false;
}

namespace {
// The columns of the four withholding percentages (source, VAT, ICA, CREE) of a customer and a supplier.
const char *const kRetencionesCliente[] = {"CLIE_RTEFTE", "CLIE_RTEIVA", "CLIE_RTEICA", "CLIE_RTCREE"};
// The order in both tables has to match destinos in lea_retenciones, since values are paired by
// position; swapping two names would put one percentage in another's field.
const char *const kRetencionesProveedor[] = {"PROV_RETEFTE", "PROV_RTEIVA", "PROV_RTEICA", "PROV_RTCREE"};

// Taking the table as a reference to an array of four makes the compiler refuse one of another
// length, which the fixed loop depends on.
void lea_retenciones(const db::Row &r, const char *const (&columnas)[4], db::Decimal &rtefte, db::Decimal &rteiva,
                     db::Decimal &rteica, db::Decimal &rtcree)
{
    db::Decimal *destinos[] = {&rtefte, &rteiva, &rteica, &rtcree};
    for (int i = 0; i < 4; ++i)
        *destinos[i] = Tfdmter::decimal(r.value(QString::fromLatin1(columnas[i])));
}
}  // namespace

void Tfdmter::valide_cliente(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                             db::Decimal &rtcree, int &vendedor, QString &nombre)
{
    const db::Row r = primera(sql::valCliente, {nit});
    if (r.isEmpty()) {
        nombre.clear();
        return;
    }
    const QString estado = r.text(QStringLiteral("CLIE_ESTADO"));
    // A state that is neither "A" nor "I" is refused while the current module is FACTURACION and
    // accepted in the others. Without fdm the looser rule applies.
    const bool facturacion = fdm && fdm->modulo_actual == QLatin1String("FACTURACION");
    const bool bloqueado = facturacion ? estado != QLatin1String("A") : estado == QLatin1String("I");
    if (bloqueado) {
        ui::dialogs().information(QStringLiteral("Cliente inactivo o bloqueado. consulte el estado del cliente."));
        // The marker lets the caller tell a refused customer from an unknown one, whose name is
        // empty. Both returns come before the first percentage is written.
        nombre = kClienteInactivo;
        return;
    }
    lea_retenciones(r, kRetencionesCliente, rtefte, rteiva, rteica, rtcree);
    vendedor = r.value(QStringLiteral("VEND_COD")).toInt();
    nombre = r.text(QStringLiteral("TERC_NOM"));
}

void Tfdmter::valide_proveedor_ret(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                                   db::Decimal &rtcree, QString &simplificado, QString &nombre)
{
    const db::Row r = primera(sql::proveedorRet, {nit});
    if (r.isEmpty()) {
        nombre.clear();
        return;
    }
    // A percentage the document already has wins; an empty or zero one takes the supplier's.
    auto tome = [&r](db::Decimal &campo, const char *columna) {
        if (campo.isZero())
            campo = decimal(r.value(QString::fromLatin1(columna)));
    };
    tome(rtefte, "PROV_RETEFTE");
    tome(rteiva, "PROV_RTEIVA");
    tome(rteica, "PROV_RTEICA");
    tome(rtcree, "PROV_RTCREE");
    simplificado = r.text(QStringLiteral("PROV_SIMPLIFICADO"));
    // Comes after the four calls above because it overrides the VAT percentage, including one
    // typed by the user.
    if (simplificado == QLatin1String("S")) {
        const QString propiedad = QStringLiteral("PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO");
        const QString valor = fdm ? fdm->configuracion(QStringLiteral("COMPRAS"), QStringLiteral("FACTURAS"), propiedad)
                                  : QString();
        // A setting that does not parse raises an exception that shows its text and name. By then
        // the percentages above and simplificado have been written, but nombre has not.
        const std::optional<db::Decimal> porcentaje = db::Decimal::parse(valor.trimmed());
        if (!porcentaje)
            throw std::invalid_argument(
                QStringLiteral("'%1' no es un número válido (%2).").arg(valor, propiedad).toStdString());
        rteiva = *porcentaje;
    }
    nombre = r.text(QStringLiteral("TERC_NOM"));
}

void Tfdmter::valide_retenciones(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                                 db::Decimal &rtcree, QString &nombre)
{
    const db::Row r = primera(sql::retenciones, {nit});
    if (r.isEmpty()) {
        nombre.clear();
        return;
    }
    // Unlike valide_proveedor_ret, this replaces whatever the caller had, and a null column
    // becomes 0. The simplified regime plays no part here.
    lea_retenciones(r, kRetencionesProveedor, rtefte, rteiva, rteica, rtcree);
    nombre = r.text(QStringLiteral("TERC_NOM"));
}

namespace {
// The collector of a customer row as the receivables screens take it: its code when it is active.
QString cobrador_activo(const db::Row &r)
{
    // A null state, as the outer joins give for a customer without a collector, is not "S" and so
    // ends in the empty text.
    if (r.text(QStringLiteral("COBR_ESTADO")) == QLatin1String("S"))
        return r.text(QStringLiteral("COBR_COD"));
    return {};
}
}  // namespace

void Tfdmter::valide_clientCartera(const QString &nit, QString &cobrador, QString &nombre)
{
    const db::Row r = primera(sql::clienteCartera, {nit});
    if (r.isEmpty()) {
        // Only the name is cleared; cobrador keeps what it held, so callers have to look at nombre
        // before using it.
        nombre.clear();
        return;
    }
    cobrador = cobrador_activo(r);
    nombre = r.text(QStringLiteral("TERC_NOM"));
}

void Tfdmter::valide_retenCartera(const QString &nit, db::Decimal &rtefte, db::Decimal &rteiva, db::Decimal &rteica,
                                  db::Decimal &rtcree, QString &cobrador, QString &nombre)
{
    const db::Row r = primera(sql::retenCartera, {nit});
    // As in the lookup above, an unknown NIT empties only the name and leaves the percentages and
    // the collector as they were.
    if (r.isEmpty()) {
        nombre.clear();
        return;
    }
    lea_retenciones(r, kRetencionesCliente, rtefte, rteiva, rteica, rtcree);
    cobrador = cobrador_activo(r);
    nombre = r.text(QStringLiteral("TERC_NOM"));
}

// --- operations of the screens -------------------------------------------------------------------

void Tfdmter::cree_roles(const QString &nit, bool cliente, bool proveedor)
{
    // With no NIT or no role asked for, it returns before a transaction is opened.
    if (nit.isEmpty() || (!cliente && !proveedor))
        return;
    // The group is read before the transaction starts and only when a supplier row may be needed.
    QString grupo;
    if (proveedor && fdm)
        grupo = fdm->configuracion(kContabilidad, kTerceros, QStringLiteral("CODIGO DE GRUPO PROVEEDORES"));
    db::Transaction tr(empresa());
    if (cliente) {
        // rdb$database is Firebird's one-row table, so the select yields exactly one row to
        // insert, or none when the customer row exists. The check and the insert are thus a single
        // statement.
        db::Statement s(tr, QStringLiteral("insert into clientes (TERC_NIT, CLIE_COD, CLIE_ESTADO) "
                                           "select ?, ?, 'A' from rdb$database "
                                           "where not exists (select 1 from clientes where terc_nit = ?)"));
        // The NIT is bound three times: as key, as customer code and in the existence test, in the
        // order of the question marks.
        s.bindAll({nit, nit, nit});
        s.execute();
    }
    if (proveedor) {
        db::Statement s(tr, QStringLiteral("insert into proveedores (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) "
                                           "select ?, ?, 'N' from rdb$database "
                                           "where not exists (select 1 from proveedores where terc_nit = ?)"));
        // An unset group is stored as null and not as an empty code, which would name a group.
        s.bindAll({nit, grupo.isEmpty() ? QVariant() : QVariant(grupo), nit});
        s.execute();
    }
    // Reached only when the inserts asked for have succeeded; an exception from either skips the
    // commit for both.
    tr.commit();
}

void Tfdmter::borre_tercero(const QString &nit)
{
    empresa().execute(QStringLiteral("delete from terceros where terc_nit = ?"), {nit});
}

QString Tfdmter::ultima_modificacion(const QString &nit)
{
    const db::Row r = primera(sql::auditoria, {nit});
    if (r.isEmpty())
        return {};
    // The columns are read by position, so their order in the auditoria statement has to stay
    // date, time, user.
    const QDate fecha = r.value(0).toDate();
    const QTime hora = r.value(1).toTime();
    return fecha.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("  ") + hora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral("  ") + r.text(2);
}

QString Tfdmter::nit_con_nombre(const QString &nombre, const QString &nit)
{
    // Without a name there is nothing to compare, so parties stored with an empty name are not
    // reported as duplicates.
    if (nombre.isEmpty())
        return {};
    // Passing the party's own NIT keeps it from matching itself when it is being edited. If
    // several others share the name, the lowest NIT in the column's order is returned.
    const db::Row r = primera(sql::nombreIgual, {nombre, nit});
    return r.isEmpty() ? QString() : r.text(0);
}
