#include "parties/cliente.h"

#include "parties/comunes.h"
#include "platform/db/database.h"
#include "shell/dm.h"
#include "shell/replicador.h"

#include <QDate>
#include <QStringList>

#include <utility>

namespace cliente {

namespace {

QList<Opcion> opciones(db::Connection &empresa, const QString &sql, const QVariantList &params)
{
    QList<Opcion> lista;
    for (const db::Row &r : empresa.select(sql, params))
        lista << Opcion{r.text(0), r.text(1)};
    return lista;
}

int cuenta(db::Connection &empresa, const QString &sql, const QVariantList &params)
{
    return empresa.selectValue(sql, params).toInt();
}

bool vacio(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

// What a copied column takes from the company's value.
enum class Regla {
    Texto,         // its text; empty is an empty text
    Numero0,       // a number; empty is 0
    NumeroNulo,    // a number; empty is null
    TextoNulo,     // its text (a date as a date); empty is null
};

struct ColumnaCopia {
    const char *nombre;
    Regla regla;
};

QVariant valor_copia(const QVariant &v, Regla regla)
{
    switch (regla) {
    case Regla::Texto:
        if (vacio(v))
            return QString();
        return v.userType() == QMetaType::QDate ? v : QVariant(v.toString());
    case Regla::Numero0:
        return vacio(v) ? QVariant(0) : v;
    case Regla::NumeroNulo:
    case Regla::TextoNulo:
        return vacio(v) ? QVariant() : v;
    }
    return {};
}

// The third party's columns copied, in the order the copy writes them. TERC_ANIV is the one date:
// null when empty.
constexpr ColumnaCopia kTercero[] = {
    {"TERC_NIT", Regla::Texto},        {"TERC_NOM", Regla::Texto},        {"TERC_TIPOID", Regla::Texto},
    {"TERC_CLIE", Regla::Texto},       {"TERC_PROV", Regla::Texto},       {"TERC_EMPL", Regla::Texto},
    {"TERC_ESTADO", Regla::Texto},     {"TERC_ADMINI", Regla::Texto},     {"TERC_CONDUCTOR", Regla::Texto},
    {"TERC_TRANS", Regla::Texto},      {"TERC_NITCONTA", Regla::Texto},   {"PAIS_ID", Regla::Texto},
    {"TERC_DIR", Regla::Texto},        {"TERC_CIU", Regla::Texto},        {"TERC_TEL", Regla::Texto},
    {"TERC_CONTACTO", Regla::Texto},   {"TERC_EMAIL", Regla::Texto},      {"TERC_FAX", Regla::Texto},
    {"TERC_CEL", Regla::Texto},        {"TERC_CTARTFTE", Regla::Texto},   {"TERC_CTARTIVA", Regla::Texto},
    {"TERC_CTARTICA", Regla::Texto},   {"TERC_CTAVENTA", Regla::Texto},   {"TERC_CTACLIENTE", Regla::Texto},
    {"TERC_CTAPROV", Regla::Texto},    {"TERC_CTAEMPL", Regla::Texto},    {"TERC_DV", Regla::Texto},
    {"CIUD_COD", Regla::Texto},        {"TERC_USUARIO", Regla::Texto},    {"TERC_APELLIDO1", Regla::Texto},
    {"TERC_APELLIDO2", Regla::Texto},  {"TERC_NOMBRE1", Regla::Texto},    {"TERC_NOMBRE2", Regla::Texto},
    {"TERC_EXENTO", Regla::Texto},     {"TERC_ANIV", Regla::TextoNulo},   {"TERC_BARRIO", Regla::Texto},
    {"TERC_DVDIAN", Regla::Texto},     {"TERC_SIMPLIFICA", Regla::Texto},
};

constexpr ColumnaCopia kCliente[] = {
    {"TERC_NIT", Regla::Texto},              {"CLIE_COD", Regla::Texto},            {"CLIE_ESTADO", Regla::Texto},
    {"CLIE_RTEFTE", Regla::Numero0},         {"CLIE_RTEIVA", Regla::Numero0},       {"CLIE_RTEICA", Regla::Numero0},
    {"CLIE_RTFTEBASE", Regla::Numero0},      {"CLIE_DTOMAX", Regla::Numero0},       {"CLIE_CUPO", Regla::Numero0},
    {"COBR_COD", Regla::NumeroNulo},         {"VEND_COD", Regla::NumeroNulo},       {"LIPR_COD", Regla::NumeroNulo},
    {"CLIE_DIAS", Regla::Numero0},           {"CLIE_FECHA", Regla::TextoNulo},      {"CLIE_ANIV", Regla::TextoNulo},
    {"CLIE_USUARIO", Regla::TextoNulo},      {"GRCA_COD", Regla::NumeroNulo},       {"CLIE_DIASBLOQ", Regla::Numero0},
    {"CLIE_DETALLE", Regla::TextoNulo},      {"CLIE_FACC", Regla::Numero0},         {"CLIE_INSTRUCCIONES", Regla::TextoNulo},
    {"SUCU_ID", Regla::Numero0},             {"SUBZ_COD", Regla::TextoNulo},        {"CLIE_CANAL", Regla::NumeroNulo},
    {"CLIE_SUBCANAL", Regla::NumeroNulo},    {"CLIE_DSCTO", Regla::NumeroNulo},     {"CLIE_CALIFICA", Regla::NumeroNulo},
    {"CLIE_CAMPO1", Regla::TextoNulo},       {"CLIE_CAMPO2", Regla::TextoNulo},     {"CLIE_CAMPO3", Regla::TextoNulo},
    {"CLIE_MONTO1", Regla::NumeroNulo},      {"CLIE_MONTO2", Regla::NumeroNulo},    {"CLIE_CHECK1", Regla::TextoNulo},
    {"CLIE_CHECK2", Regla::TextoNulo},       {"CLIE_CHECK3", Regla::TextoNulo},     {"CLIE_CHECK5", Regla::TextoNulo},
    {"CLIE_CHECK6", Regla::TextoNulo},       {"CLIE_FPAGO", Regla::NumeroNulo},     {"CLIE_SECUENCIAV", Regla::NumeroNulo},
    {"CLIE_SECUENCIAE", Regla::NumeroNulo},  {"CLIE_SECUENCIALL", Regla::NumeroNulo}, {"CLIE_LLAMADA", Regla::NumeroNulo},
    {"CLIE_VISITA", Regla::NumeroNulo},      {"CLIE_ENTREGA", Regla::NumeroNulo},   {"ZONA_ID", Regla::TextoNulo},
    {"CLIE_DIRE", Regla::TextoNulo},         {"CLIE_BARRIOE", Regla::TextoNulo},    {"CLIE_VALORMES", Regla::NumeroNulo},
    {"CLIE_CODOBL", Regla::TextoNulo},       {"CLIE_EXENTO", Regla::TextoNulo},     {"CLIE_PEDIDOS", Regla::TextoNulo},
    {"CLIE_INSTCARTERA", Regla::TextoNulo},  {"CLIE_RESALTAR", Regla::TextoNulo},   {"CLIE_MAILCART", Regla::TextoNulo},
    {"CLIE_BARRIO", Regla::TextoNulo},       {"CLIE_RTICABASE", Regla::NumeroNulo}, {"CLIE_CHECK4", Regla::TextoNulo},
};

template <std::size_t N>
TReplicador::Paso paso_copia(const char *tabla, const ColumnaCopia (&columnas)[N], const db::Row &fila)
{
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const ColumnaCopia &c : columnas) {
        const QString nombre = QString::fromLatin1(c.nombre);
        nombres << nombre;
        marcas << QStringLiteral("?");
        valores << valor_copia(fila.value(nombre), c.regla);
    }
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO ") + QString::fromLatin1(tabla) + QStringLiteral(" (") +
                        nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    return replica::sentencia(sql, valores);
}

}  // namespace

// --- the role ------------------------------------------------------------------------------------

void marque_cliente(db::Connection &empresa, const QString &nit)
{
    terceros_comun::marque_rol(empresa, nit, QStringLiteral("update TERCEROS set TERC_CLIE = 'S' where TERC_NIT = ?"),
                               QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, CLIE_RTEFTE, CLIE_RTEIVA, "
                                              "CLIE_RTEICA) select ?, ?, 'A', 0, 0, 0 from RDB$DATABASE "
                                              "where not exists (select 1 from CLIENTES where TERC_NIT = ?)"),
                               {nit, nit.left(20), nit});
}

// --- checks --------------------------------------------------------------------------------------

bool vendedor_valido(db::Connection &empresa, int vendedor, int agencia)
{
    if (agencia == 0)
        return cuenta(empresa, QStringLiteral("select count(VEND_COD) from VENDEDORES where VEND_ESTADO = 'A' and VEND_COD = ?"),
                      {vendedor}) > 0;
    return cuenta(empresa, QStringLiteral("select count(VEND_COD) from VENDEDORES where VEND_ESTADO = 'A' and VEND_COD = ? "
                                          "and (SUCU_ID = ? or SUCU_ID = 0)"),
                  {vendedor, agencia}) > 0;
}

bool cobrador_valido(db::Connection &empresa, int cobrador, int agencia)
{
    if (agencia == 0)
        return cuenta(empresa, QStringLiteral("select count(COBR_COD) from COBRADORES where COBR_ESTADO = 'S' and COBR_COD = ?"),
                      {cobrador}) > 0;
    return cuenta(empresa, QStringLiteral("select count(COBR_COD) from COBRADORES where COBR_ESTADO = 'S' and COBR_COD = ? "
                                          "and (SUCU_ID = ? or SUCU_ID = 0)"),
                  {cobrador, agencia}) > 0;
}

bool zona_valida(db::Connection &empresa, const QString &zona, int agencia)
{
    if (agencia == 0)
        return cuenta(empresa, QStringLiteral("select count(ZONA_ID) from ZONAS where ZONA_ID = ?"), {zona}) > 0;
    return cuenta(empresa, QStringLiteral("select count(ZONA_ID) from ZONAS where ZONA_ID = ? and (SUCU_ID = ? or SUCU_ID = 0)"),
                  {zona, agencia}) > 0;
}

std::optional<DiasZona> dias_zona(db::Connection &empresa, const QString &zona, const QString &subzona)
{
    const QList<db::Row> filas = empresa.select(
        QStringLiteral("select SUBZ_VISITA, SUBZ_LLAMADA, SUBZ_ENTREGA from SUBZONA where ZONA_ID = ? and SUBZ_COD = ?"),
        {zona, subzona});
    if (filas.isEmpty())
        return std::nullopt;
    const db::Row &r = filas.first();
    return DiasZona{r.value(0), r.value(1), r.value(2)};
}

std::optional<std::array<QString, 5>> cuentas_zona(db::Connection &empresa, const QString &zona)
{
    const QList<db::Row> filas = empresa.select(QStringLiteral("select ZONA_CTACLIENTE, ZONA_CTAVENTAS, ZONA_CTARTFTE, "
                                                               "ZONA_CTARIVA, ZONA_CTARICA from ZONAS where ZONA_ID = ?"),
                                                {zona});
    if (filas.isEmpty())
        return std::nullopt;
    std::array<QString, 5> cuentas;
    for (int i = 0; i < 5; ++i)
        cuentas[std::size_t(i)] = filas.first().text(i);
    return cuentas;
}

int ultimo_contacto(db::Connection &empresa, const QString &nit)
{
    return empresa.selectValue(QStringLiteral("select max(TECC_ITEM) from TERCEROS_CONTACTOS where TERC_NIT = ?"), {nit})
        .toInt();
}

// --- lists ---------------------------------------------------------------------------------------

QList<Opcion> vendedores(db::Connection &empresa, int agencia)
{
    if (agencia == 0)
        return opciones(empresa,
                        QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES where VEND_ESTADO = 'A' order by VEND_NOMBRE"),
                        {});
    return opciones(empresa, QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES where (SUCU_ID = ? or SUCU_ID = 0) "
                                            "and VEND_ESTADO = 'A' order by VEND_NOMBRE"),
                    {agencia});
}

QList<Opcion> cobradores(db::Connection &empresa, int agencia)
{
    if (agencia == 0)
        return opciones(empresa,
                        QStringLiteral("select COBR_COD, COBR_NOM from COBRADORES where COBR_ESTADO = 'S' order by COBR_NOM"), {});
    return opciones(empresa, QStringLiteral("select COBR_COD, COBR_NOM from COBRADORES where (SUCU_ID = ? or SUCU_ID = 0) "
                                            "and COBR_ESTADO = 'S' order by COBR_NOM"),
                    {agencia});
}

QList<Opcion> listas_precios(db::Connection &empresa, int agencia)
{
    if (agencia == 0)
        return opciones(empresa, QStringLiteral("select LIPR_COD, LIPR_NOM from LISTA_PRECIOS order by LIPR_COD"), {});
    return opciones(empresa,
                    QStringLiteral("select LIPR_COD, LIPR_NOM from LISTA_PRECIOS where SUCU_ID = ? or SUCU_ID = 0 order by LIPR_COD"),
                    {agencia});
}

QList<Opcion> zonas(db::Connection &empresa, int agencia, bool filtrar)
{
    if (agencia == 0 || !filtrar)
        return opciones(empresa, QStringLiteral("select ZONA_ID, ZONA_NOM from ZONAS order by ZONA_ID"), {});
    return opciones(empresa,
                    QStringLiteral("select ZONA_ID, ZONA_NOM from ZONAS where SUCU_ID = ? or SUCU_ID = 0 order by ZONA_ID"),
                    {agencia});
}

QString lista_predeterminada(db::Connection &empresa, int agencia)
{
    const QString sql = agencia == 0
                            ? QStringLiteral("select first 1 LIPR_COD from LISTA_PRECIOS where LIPR_PREDET = 'S' order by LIPR_COD")
                            : QStringLiteral("select first 1 LIPR_COD from LISTA_PRECIOS where LIPR_PREDET = 'S' and "
                                             "(SUCU_ID = ? or SUCU_ID = 0) order by LIPR_COD");
    const QVariant v = agencia == 0 ? empresa.selectValue(sql) : empresa.selectValue(sql, {agencia});
    return vacio(v) ? QString() : v.toString();
}

// --- the copy ------------------------------------------------------------------------------------

bool replicacion_activa()
{
    return fdm && fdm->configuracion(QStringLiteral("CARTERA"), QStringLiteral("CLIENTES"),
                                     QStringLiteral("REPLICAR CAMBIOS DE CLIENTES")) == QLatin1String("SI");
}

TReplicador::Copia copia_cliente(db::Connection &empresa, const QString &nit)
{
    const QList<db::Row> terceros = empresa.select(QStringLiteral("select * from TERCEROS where TERC_NIT = ?"), {nit});
    const QList<db::Row> clientes = empresa.select(QStringLiteral("select * from CLIENTES where TERC_NIT = ?"), {nit});
    if (terceros.isEmpty() || clientes.isEmpty())
        return {};
    return {paso_copia("TERCEROS", kTercero, terceros.first()), paso_copia("CLIENTES", kCliente, clientes.first())};
}

TReplicador::Resultado replique_cliente(const QString &nit, std::function<void(const QString &)> avance)
{
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    replicador.avance = std::move(avance);
    TReplicador::Copia copia = copia_cliente(fdm->Velquor, nit);
    if (copia.isEmpty())
        return {};
    return replicador.replique_maestro(u'T', nit, copia);
}

void registre_copia_cliente()
{
    replica::registre_copia(u'T', [](db::Connection &empresa, const QString &nit) { return copia_cliente(empresa, nit); });
}

}  // namespace cliente
