#include "generador.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/schema.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using db::Decimal;

QVariant dec(Decimal d) { return QVariant::fromValue(d); }

struct Grupo {
    QString familia, grupo, nombre;
    QStringList subgrupos;
};

struct Articulo {
    QString codigo;
    double costo = 0;        // base cost at the first date; it drifts with time
    bool lotes = false;
    int escala = 1;          // typical quantity of a line
    db::Decimal precio;      // the sales price: the first price list's (else the item's own)
    db::Decimal iva;         // the percentage of its VAT rate
};

struct Lote {
    QString codigo;
    qint64 cantidad = 0;
};

// Where the generator keeps the stock it has written, to send out only what is there.
struct Existencias {
    std::unordered_map<quint64, qint64> cantidad;                // (item, warehouse)
    std::unordered_map<quint64, std::deque<Lote>> lotes;         // (item, warehouse), first to expire first
    static quint64 clave(int articulo, int bodega) { return quint64(articulo) << 8 | quint64(bodega); }
};

const char *const kVariantes[] = {"ORIGINAL", "LIMON", "FLORAL", "LIGHT", "EXTRA", "PREMIUM", "CLASICO", "INTEGRAL",
                                  "NATURAL", "TROPICAL", "FAMILIAR", "ECONOMICO", "PLUS", "BASICO", "INDUSTRIAL",
                                  "INFANTIL", "SUAVE", "FUERTE", "MENTA", "COCO", "VAINILLA", "FRESA", "MORA",
                                  "MANZANA", "LAVANDA", "CITRICO", "NEGRO", "BLANCO", "AZUL", "ROJO"};
const char *const kTamanos[] = {"100 GR", "250 GR", "500 GR", "1000 GR", "2500 GR", "200 ML", "500 ML", "1000 ML",
                                "GALON", "X 6", "X 12", "X 24", "X 100", "PEQUEÑO", "MEDIANO", "GRANDE", "1/2\"",
                                "1\"", "3 M", "5 M"};
const char *const kCiudades[] = {"BELLO", "ENVIGADO", "RIONEGRO", "BOGOTA", "CALI", "BARRANQUILLA", "BUCARAMANGA",
                                 "PEREIRA", "MANIZALES", "CARTAGENA", "MONTERIA", "PASTO", "CUCUTA", "IBAGUE",
                                 "ARMENIA", "NEIVA", "VILLAVICENCIO", "SANTA MARTA", "TUNJA", "POPAYAN"};

// The kinds of document the history is made of: the four stock kinds in type order from 11, then the
// three sales kinds the billing module registers (31 invoices, 32 customer remissions, 33 sales
// returns): their type, header table and id column, the sequence of their ids, the voucher type of
// their prefix and the concepts a stock kind carries.
struct DocumentoGenerado {
    int tipo;
    const char *tabla, *id, *secuencia, *comprobante;
    std::array<const char *, 3> conceptos;
};
constexpr int kClases = 7;
const DocumentoGenerado kDocumentos[kClases] = {
    {11, "ENTRADAS", "ENTR_ID", "GEN_ENTRADA", "EI", {"COMPRA DE MERCANCIA", "COMPRA A PROVEEDOR", "REPOSICION DE INVENTARIO"}},
    {12, "SALIDAS", "SALI_ID", "GEN_SALIDA", "SI", {"VENTA DE MOSTRADOR", "DESPACHO A CLIENTE", "CONSUMO INTERNO"}},
    {13, "TRASFERENCIAS", "TRAN_ID", "GEN_TRANSFER", "TI", {"REPOSICION DE SURTIDO", "TRASLADO ENTRE SEDES", "REPOSICION DE SURTIDO"}},
    {14, "AJUSTES", "AJUS_ID", "GEN_AJUSTEINV", "AI", {"AJUSTE POR CONTEO SELECTIVO", "AVERIAS Y FALTANTES", "AJUSTE POR CONTEO SELECTIVO"}},
    {31, "FACTURAS", "FACT_ID", "GEN_FACTURA", "FV", {"", "", ""}},
    {32, "REMISIONES_VENTA", "REVT_ID", "GEN_REMISION_VENTA", "RV", {"", "", ""}},
    {33, "DEVOLUCIONES_VENTAS", "DEVT_ID", "GEN_DEVOLUCION_VENTA", "DV", {"", "", ""}},
};
// The place of a kind in kDocumentos.
constexpr int clase(int tipo) { return tipo < 30 ? tipo - 11 : tipo - 27; }
constexpr bool esVenta(int tipo) { return tipo > 30; }

QString ean13(const QString &doce)
{
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (doce[i].unicode() - '0') * (i % 2 ? 3 : 1);
    return doce + QChar(u'0' + (10 - suma % 10) % 10);
}

// A sale's line as its header's totals take it: its number in the document, the item, base units.
struct LineaVenta {
    int item, articulo;
    qint64 cantidad;
};
// A return still to come: the invoice, its number, warehouse and customer, and (item, base units,
// lot) of each line brought back.
struct Devolucion {
    int factura;
    QString referencia;
    int bodega;
    const std::pair<QString, QString> *tercero;
    std::vector<std::tuple<int, qint64, QString>> lineas;
};

class Generador {
public:
    Generador(db::Connection &conn, const OpcionesGenerador &op, const ProgresoGenerador &progreso)
        : conn_(conn), op_(op), progreso_(progreso), rng_(op.semilla), rngVentas_(op.semilla ^ 0x5a1e5u)
    {
        hasta_ = op.hasta.isValid() ? op.hasta : db::Clock::today();
        desde_ = hasta_.addDays(-qint64(std::max(1, op.anios)) * 365 + 1);
    }

    ResumenGenerador genere()
    {
        QElapsedTimer reloj;
        reloj.start();
        lea_catalogo();
        genere_bodegas();
        genere_terceros();
        genere_articulos();
        genere_movimientos();
        genere_cxpagar();
        genere_recibos();
        resumen_.segundos = reloj.elapsed() / 1000.0;
        return resumen_;
    }

private:
    void avise(const QString &texto)
    {
        if (progreso_)
            progreso_(texto);
    }

    double uniforme() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    void lea_catalogo()
    {
        for (const db::Row &r : conn_.select(QStringLiteral(
                 "select FAIN_COD, GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO order by FAIN_COD, GRIN_COD")))
            grupos_.push_back({r.text(0), r.text(1), r.text(2).trimmed(), {}});
        if (grupos_.empty()) {
            conn_.execute(QStringLiteral("update or insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('G0', 'GENERAL') "
                                         "matching (FAIN_COD)"));
            conn_.execute(QStringLiteral("update or insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) "
                                         "values ('G0', '001', 'VARIOS') matching (FAIN_COD, GRIN_COD)"));
            grupos_.push_back({QStringLiteral("G0"), QStringLiteral("001"), QStringLiteral("VARIOS"), {}});
        }
        for (Grupo &g : grupos_)
            for (const db::Row &r : conn_.select(QStringLiteral("select SGIN_COD from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ?"),
                                                 {g.familia, g.grupo}))
                g.subgrupos << r.text(0);
        for (const db::Row &r : conn_.select(QStringLiteral("select MARC_COD, MARC_NOM from MARCAS order by MARC_COD")))
            marcas_.push_back({r.text(0), r.text(1).trimmed()});
        if (marcas_.empty()) {
            conn_.execute(QStringLiteral("update or insert into MARCAS (MARC_COD, MARC_NOM) values ('GEN', 'GENERICO') matching (MARC_COD)"));
            marcas_.push_back({QStringLiteral("GEN"), QStringLiteral("GENERICO")});
        }
        for (const db::Row &r : conn_.select(QStringLiteral("select TAIV_COD, coalesce(TAIV_PORC, 0) from TARIFA_IVA order by TAIV_COD"))) {
            tarifas_ << r.value(0).toInt();
            porcentajes_ << r.value(1).value<Decimal>();
        }
        for (const db::Row &r : conn_.select(QStringLiteral("select LIPR_COD from LISTA_PRECIOS order by LIPR_COD")))
            listas_ << r.value(0).toInt();
    }

    void genere_bodegas()
    {
        for (const db::Row &r : conn_.select(QStringLiteral("select BODE_COD from BODEGA order by BODE_COD")))
            bodegas_ << r.text(0).trimmed();
        db::Transaction tr(conn_);
        db::Statement ins(tr, QStringLiteral(
            "update or insert into BODEGA (BODE_COD, BODE_NOM, BODE_ID, SUCU_ID, BODE_ACTIVA, BODE_LOTES, BODE_FACTURA) "
            "values (?, ?, ?, 1, 'S', ?, 'S') matching (BODE_COD)"));
        for (int n = 1; bodegas_.size() < op_.bodegas && n < 100; ++n) {
            QString codigo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            if (bodegas_.contains(codigo))
                continue;
            QString nombre = QStringLiteral("BODEGA ") + QString::fromUtf8(kCiudades[n % std::size(kCiudades)]);
            ins.bindAll({codigo, nombre, n, QString(n % 2 ? QStringLiteral("N") : QStringLiteral("S"))});
            ins.execute();
            bodegas_ << codigo;
        }
        tr.commit();
        resumen_.bodegas = int(bodegas_.size());
        // The main warehouse moves most; the others less and less.
        pesoBodega_.clear();
        for (int i = 0; i < bodegas_.size(); ++i)
            pesoBodega_.push_back(1.0 / (1 + i));
        elijaBodega_ = std::discrete_distribution<int>(pesoBodega_.begin(), pesoBodega_.end());
    }

    // The suppliers the entries come from and the customers most exits and every sale go to: the
    // demo's, and as many more as a company of this size deals with (or as the options ask). A
    // customer is a third party marked so with its customer row (CLIENTES), as the customer lookups
    // read them: active, of the first seller, on thirty days' credit, on the first price list.
    void genere_terceros()
    {
        const int proveedores = std::clamp(op_.articulos / 500, 8, 60);
        const int clientes = op_.clientes >= 0 ? op_.clientes : std::clamp(op_.articulos / 100, 20, 250);
        if (clientes > 1000)
            avise(QStringLiteral("clientes: %1").arg(clientes));
        const QVariant lista = listas_.isEmpty() ? QVariant() : QVariant(listas_.first());
        const QVariant vendedor = conn_.selectValue(QStringLiteral("select min(VEND_COD) from VENDEDORES"));
        const QVariant cobrador = conn_.selectValue(QStringLiteral("select min(COBR_COD) from COBRADORES"));
        db::Transaction tr(conn_);
        db::Statement ins(tr, QStringLiteral(
            "update or insert into TERCEROS (TERC_NIT, TERC_TIPOID, TERC_NOM, TERC_CLIE, TERC_PROV, TERC_ESTADO, TERC_CIU, "
            "TERC_USUARIO) values (?, ?, ?, ?, ?, 'S', ?, 'ADMIN') matching (TERC_NIT)"));
        db::Statement cli(tr, QStringLiteral(
            "update or insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, VEND_COD, COBR_COD, LIPR_COD, CLIE_CUPO, CLIE_DIAS, "
            "CLIE_FECHA) values (?, ?, 'A', ?, ?, ?, 5000000, 30, ?) matching (TERC_NIT)"));
        for (int i = 1; i <= proveedores + clientes; ++i) {
            const bool proveedor = i <= proveedores;
            const QString nit = proveedor ? QString::number(860000000 + i * 7919) : QString::number(1000000000 + qint64(i) * 104729);
            const QString ciudad = QString::fromUtf8(kCiudades[i % std::size(kCiudades)]);
            const QString nombre = proveedor ? QStringLiteral("DISTRIBUIDORA %1 %2 S.A.S.").arg(ciudad).arg(i)
                                             : QStringLiteral("CLIENTE %1 %2").arg(ciudad).arg(i - proveedores);
            ins.bindAll({nit, QString(proveedor ? QStringLiteral("J") : QStringLiteral("C")), nombre,
                         QString(proveedor ? QStringLiteral("N") : QStringLiteral("S")),
                         QString(proveedor ? QStringLiteral("S") : QStringLiteral("N")), ciudad});
            ins.execute();
            if (!proveedor) {
                cli.bindAll({nit, QStringLiteral("C%1").arg(i - proveedores, 6, 10, QLatin1Char('0')), vendedor, cobrador, lista, desde_});
                cli.execute();
            }
            if (!proveedor && (i - proveedores) % 25000 == 0)
                avise(QStringLiteral("  %1 clientes").arg(i - proveedores));
        }
        tr.commit();
        genere_sucursales();
        for (const db::Row &r : conn_.select(QStringLiteral(
                 "select TERC_NIT, TERC_NOM, TERC_PROV, TERC_CLIE from TERCEROS where TERC_ESTADO = 'S' order by TERC_NIT"))) {
            const std::pair<QString, QString> t{r.text(0).trimmed(), r.text(1).trimmed().left(60)};
            if (r.text(2) == QLatin1String("S"))
                proveedores_.push_back(t);
            if (r.text(3) == QLatin1String("S"))
                clientes_.push_back(t);
        }
    }

    void genere_articulos()
    {
        avise(QStringLiteral("articulos: %1").arg(op_.articulos));
        db::Transaction tr(conn_);
        db::Statement art(tr, QStringLiteral(
            "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_DESVAR, ARTI_UNIDAD, ARTI_FECHA, FAIN_COD, GRIN_COD, "
            "SGIN_COD, MARC_COD, ESAR_COD, ARTI_EXIST, TAIV_COD, ARTI_MIN, ARTI_MAX, ARTI_TIPO, ARTI_PRECIO, ARTI_ENSAMBLE, "
            "ARTI_PESO, ARTI_USUARIO) values (?, ?, ?, 'N', 'UND', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, 'N', ?, 'ADMIN')"));
        db::Statement uni(tr, QStringLiteral(
            "insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values (?, ?, ?, ?)"));
        db::Statement bar(tr, QStringLiteral(
            "insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) values (?, ?, ?, ?, 'S')"));
        db::Statement pre(tr, QStringLiteral(
            "insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_AUTO, PRAR_CANTMIN, PRAR_REDON) "
            "values (?, ?, ?, ?, 'N', 0, 2)"));
        std::lognormal_distribution<double> costo(8.3, 1.1);
        for (int i = 1; i <= op_.articulos; ++i) {
            const Grupo &g = grupos_[size_t(entre(0, int(grupos_.size()) - 1))];
            const auto &m = marcas_[size_t(entre(0, int(marcas_.size()) - 1))];
            Articulo a;
            a.codigo = QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0'));
            a.costo = std::clamp(std::round(costo(rng_)), 50.0, 900000.0);
            double r = uniforme();
            a.lotes = r < 0.08;
            bool sinControl = r > 0.99;
            a.escala = a.costo < 2000 ? 48 : a.costo < 20000 ? 12 : 3;
            QString variante = QString::fromUtf8(kVariantes[entre(0, int(std::size(kVariantes)) - 1)]);
            QString tamano = QString::fromUtf8(kTamanos[entre(0, int(std::size(kTamanos)) - 1)]);
            QString des = (g.nombre + u' ' + m.second + u' ' + variante + u' ' + tamano).left(60);
            QString estado = uniforme() < 0.02 ? QStringLiteral("N") : uniforme() < 0.01 ? QStringLiteral("I") : QStringLiteral("A");
            int minimo = uniforme() < 0.4 ? a.escala * entre(1, 4) : 0;
            // Drawn in the order they always were: the sub-group, then the VAT rate.
            const QVariant subgrupo = g.subgrupos.isEmpty() ? QVariant() : QVariant(g.subgrupos[entre(0, int(g.subgrupos.size()) - 1)]);
            const int tarifa = tarifas_.isEmpty() ? -1 : entre(0, int(tarifas_.size()) - 1);
            a.iva = tarifa < 0 ? Decimal() : porcentajes_[tarifa];
            // The first list's price as written below, else the item's own.
            a.precio = listas_.isEmpty() ? Decimal::fromDouble(a.costo * 1.1).roundTo(0)
                                         : Decimal::fromDouble(a.costo * (1 + 35.0 / 100)).roundTo(0);
            art.bindAll({a.codigo, des, (variante + u' ' + tamano).left(30), desde_, g.familia, g.grupo, subgrupo,
                         m.first, estado,
                         QString(a.lotes ? QStringLiteral("L") : sinControl ? QStringLiteral("N") : QStringLiteral("B")),
                         tarifa < 0 ? 0 : tarifas_[tarifa], dec(Decimal(minimo)),
                         dec(Decimal(minimo * 5)), dec(Decimal::fromDouble(a.costo * 1.1).roundTo(0)),
                         // Its weight in grams, by the size it sells in (no draw: the history stays what it was).
                         dec(Decimal((a.escala == 48 ? 250 : a.escala == 12 ? 1200 : 6000) + 50 * (i % 9)))});
            art.execute();
            if (uniforme() < 0.4) {
                int factor = a.escala >= 12 ? 12 * entre(1, 2) : 6;
                uni.bindAll({a.codigo, QStringLiteral("CAJA"), dec(Decimal(factor)), dec(Decimal::fromDouble(factor * 0.95).roundTo(2))});
                uni.execute();
                if (uniforme() < 0.25) {
                    uni.bindAll({a.codigo, QStringLiteral("PACA"), dec(Decimal(factor * 10)), dec(Decimal(factor * 9))});
                    uni.execute();
                }
            }
            bar.bindAll({a.codigo, ean13(QStringLiteral("77099%1").arg(i, 7, 10, QLatin1Char('0'))), des, QStringLiteral("UND")});
            bar.execute();
            if (i % 5 == 0) {
                bar.bindAll({a.codigo, ean13(QStringLiteral("77098%1").arg(i, 7, 10, QLatin1Char('0'))), des, QStringLiteral("UND")});
                bar.execute();
            }
            for (int k = 0; k < listas_.size() && k < 2; ++k) {
                double margen = k == 0 ? 35 : 18;
                pre.bindAll({listas_[k], a.codigo, dec(Decimal::fromDouble(a.costo * (1 + margen / 100)).roundTo(0)), dec(Decimal(int(margen)))});
                pre.execute();
            }
            if (!sinControl)
                articulos_.push_back(a);
            if (i % 5000 == 0)
                avise(QStringLiteral("  %1 articulos").arg(i));
        }
        tr.commit();
        resumen_.articulos = op_.articulos;
        // A few items sell a lot, most of them little.
        std::vector<double> peso;
        for (size_t i = 0; i < articulos_.size(); ++i)
            peso.push_back(1.0 / std::pow(double(i + 1), 0.7));
        std::shuffle(peso.begin(), peso.end(), rng_);
        elijaArticulo_ = std::discrete_distribution<int>(peso.begin(), peso.end());
    }

    // One stock effect through the ledger procedure.
    void grabe(int tipo, int id, int item, const Articulo &a, const QString &bodega, const QString &lote, const QDate &vence,
               const QDate &fecha, qint64 cantidad, const QVariant &costo, const char *costeo)
    {
        if (op_.masiva) {
            if (vence.isValid()) {
                lote_->bindAll({a.codigo, lote, vence, fecha});
                lote_->execute(tr_.get());
            }
            // Each row goes in with the cost and value the ledger would give it: the rows come in date
            // order, and the item's average is followed here by the ledger's rule (both books alike:
            // the load posts one cost). VALORE_CARGA values everything again at the end and only
            // rewrites a row that does not match, so a row valued at the average is not written twice.
            const Decimal q(cantidad);
            Costeo &e = costeo_[size_t(&a - articulos_.data())];
            if (std::find_if(antesDocumento_.begin(), antesDocumento_.end(),
                             [&](const auto &x) { return x.first == &e; }) == antesDocumento_.end())
                antesDocumento_.emplace_back(&e, e);
            const Decimal c = costo.isValid() ? costo.value<Decimal>() : e.promedio;
            e.cant = e.cant + q;
            const Decimal v = costo.isValid() || e.cant != Decimal() ? q.multiply(c, db::Rounding::HalfEven) : -e.valor;
            e.valor = e.valor + v;
            if (e.cant > Decimal())
                e.promedio = e.valor.divide(e.cant, db::Rounding::HalfEven);
            pendientes_.append({tipo, id, item, a.codigo, bodega, lote, nitDocumento_.isEmpty() ? QVariant() : QVariant(nitDocumento_),
                                fecha, dec(q), QString::fromLatin1(costeo), dec(c), dec(c), dec(v), dec(v)});
            if (pendientes_.size() == kFilasPorBloque * kColumnasFila) {
                varias_->bindAll(pendientes_);
                varias_->execute(tr_.get());
                pendientes_.clear();
            }
            ++resumen_.movimientos;
            ++enLote_;
            return;
        } else {
            grabe_->bindAll({tipo, id, item, a.codigo, bodega, lote.isEmpty() ? QVariant() : QVariant(lote),
                             vence.isValid() ? QVariant(vence) : QVariant(),
                             nitDocumento_.isEmpty() ? QVariant() : QVariant(nitDocumento_), fecha, dec(Decimal(cantidad)), costo,
                             QVariant(), QString::fromLatin1(costeo)});
        }
        grabe_->execute(tr_.get());
        ++resumen_.movimientos;
        ++enLote_;
    }

    double costo_del_dia(const Articulo &a, const QDate &fecha)
    {
        // About 6% a year of inflation and a little noise.
        double anios = desde_.daysTo(fecha) / 365.0;
        return a.costo * std::pow(1.06, anios) * (0.95 + 0.1 * uniforme());
    }

    void entrada(int id, int item, int ia, int bodega, const QDate &fecha)
    {
        Articulo &a = articulos_[size_t(ia)];
        qint64 cant = qint64(a.escala) * entre(2, 10);
        Decimal costo = Decimal::fromDouble(costo_del_dia(a, fecha)).roundTo(2);
        QString lote;
        QDate vence;
        quint64 k = Existencias::clave(ia, bodega);
        if (a.lotes) {
            lote = QStringLiteral("L%1%2").arg(fecha.toString(QStringLiteral("yyMMdd"))).arg(item, 2, 10, QLatin1Char('0'));
            vence = fecha.addDays(entre(120, 720));
            auto &cola = ex_.lotes[k];
            // Lots arrive with later expiry dates than the ones on the shelf, mostly.
            cola.push_back({lote, cant});
        }
        ex_.cantidad[k] += cant;
        grabe(11, id, item, a, bodegas_[bodega], lote, vence, fecha, cant, dec(costo), "C");
    }

    // Takes up to `cant` out of a warehouse; answers what was taken (0: nothing there). With lots,
    // one lot per line.
    qint64 salida(int tipo, int id, int item, int ia, int bodega, const QDate &fecha, qint64 cant, QString *loteTomado)
    {
        Articulo &a = articulos_[size_t(ia)];
        quint64 k = Existencias::clave(ia, bodega);
        auto it = ex_.cantidad.find(k);
        if (it == ex_.cantidad.end() || it->second <= 0)
            return 0;
        QString lote;
        if (a.lotes) {
            auto &cola = ex_.lotes[k];
            while (!cola.empty() && cola.front().cantidad <= 0)
                cola.pop_front();
            if (cola.empty())
                return 0;
            cant = std::min(cant, cola.front().cantidad);
            cola.front().cantidad -= cant;
            lote = cola.front().codigo;
        }
        cant = std::min(cant, it->second);
        it->second -= cant;
        if (loteTomado)
            *loteTomado = lote;
        grabe(tipo, id, item, a, bodegas_[bodega], lote, QDate(), fecha, -cant, QVariant(), "P");
        return cant;
    }

    void deshaga(const std::vector<std::tuple<int, int, qint64, QString>> &lineas)
    {
        for (const auto &[ia, bodega, cant, lote] : lineas) {
            quint64 k = Existencias::clave(ia, bodega);
            ex_.cantidad[k] -= cant;
            if (!lote.isEmpty()) {
                auto &cola = ex_.lotes[k];
                auto l = std::find_if(cola.begin(), cola.end(), [&](const Lote &x) { return x.codigo == lote; });
                if (l != cola.end())
                    l->cantidad -= cant;
                else
                    cola.push_front({lote, -cant});
            }
        }
    }

    void genere_movimientos()
    {
        if (articulos_.empty() || op_.movimientos <= 0)
            return;
        QElapsedTimer reloj;
        reloj.start();
        auto preparacion = std::make_unique<db::Transaction>(conn_);
        if (op_.masiva) {
            // The owner's bulk load: the rows go in as they are (the ledger's triggers let them pass
            // in a transaction marked so) and REHAGA_SALDOS builds balances and costs at the end.
            grabe_ = std::make_unique<db::Statement>(*preparacion, QStringLiteral(
                "insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, "
                "TERC_NIT, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, MVAR_VALOR, MVAR_VALORNIIF) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // Rows go in by blocks of kFilasPorBloque: one statement started for many rows.
            QString bloque = QStringLiteral("execute block (");
            QString cuerpo;
            for (int i = 0; i < kFilasPorBloque; ++i) {
                bloque += QStringLiteral("%1t%2 integer = ?, d%2 integer = ?, n%2 integer = ?, a%2 varchar(15) = ?, b%2 char(2) = ?, "
                                         "l%2 varchar(15) = ?, t%2n varchar(20) = ?, f%2 date = ?, q%2 numeric(18,4) = ?, k%2 char(1) = ?, "
                                         "c%2 numeric(18,4) = ?, cn%2 numeric(18,4) = ?, v%2 numeric(18,4) = ?, vn%2 numeric(18,4) = ?")
                              .arg(i ? QStringLiteral(", ") : QString())
                              .arg(i);
                cuerpo += QStringLiteral("insert into MOVIMIENTO_ARTICULO (MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, "
                                         "MVAR_LOTE, TERC_NIT, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_COSTONIIF, "
                                         "MVAR_VALOR, MVAR_VALORNIIF) values (:t%1, :d%1, :n%1, :a%1, :b%1, :l%1, :t%1n, :f%1, :q%1, "
                                         ":k%1, :c%1, :cn%1, :v%1, :vn%1); ")
                              .arg(i);
            }
            varias_ = std::make_unique<db::Statement>(*preparacion, bloque + QStringLiteral(") as begin ") + cuerpo +
                                                                        QStringLiteral("end"));
            lote_ = std::make_unique<db::Statement>(*preparacion, QStringLiteral(
                "update or insert into LOTES (ARTI_COD, LOTE_NRO, LOTE_VENCE, LOTE_FECHA) values (?, ?, ?, ?) "
                "matching (ARTI_COD, LOTE_NRO)"));
            marque_ = std::make_unique<db::Statement>(*preparacion, QStringLiteral(
                "execute procedure MARQUE_TRANSACCION('CARGA', 0)"));
        } else {
            grabe_ = std::make_unique<db::Statement>(*preparacion, QStringLiteral(
                "execute procedure GRABE_MOVIMIENTO(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        }
        anule_ = std::make_unique<db::Statement>(*preparacion, QStringLiteral("execute procedure ANULE_MOVIMIENTO(?, ?, null)"));
        encabezados_ = std::make_unique<db::Statement>(*preparacion, bloqueEncabezados(kEncabezadosPorBloque));
        encabezado_ = std::make_unique<db::Statement>(*preparacion, bloqueEncabezados(1));
        ventas_ = std::make_unique<db::Statement>(*preparacion, bloqueVentas(kEncabezadosPorBloque));
        venta_ = std::make_unique<db::Statement>(*preparacion, bloqueVentas(1));
        preparacion->commit();
        nuevaTransaccion();

        costeo_.assign(articulos_.size(), Costeo{});
        const qint64 dias = desde_.daysTo(hasta_) + 1;
        // Each kind is numbered past the demo's own documents (and the stock rows of documents it has).
        int ids[kClases] = {};
        for (int k = 0; k < kClases; ++k)
            ids[k] = conn_.selectValue(QStringLiteral("select maxvalue(coalesce((select max(%1) from %2), 0), coalesce((select max(MVAR_IDREF) "
                                                      "from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ?), 0)) from RDB$DATABASE")
                                           .arg(QLatin1String(kDocumentos[k].id), QLatin1String(kDocumentos[k].tabla)),
                                       {kDocumentos[k].tipo})
                         .toInt();
        for (int k = 0; k < kClases; ++k)
            primerId_[k] = ids[k] + 1;
        qint64 siguienteAviso = 100000;
        for (qint64 d = 0; d < dias && resumen_.movimientos < op_.movimientos; ++d) {
            QDate fecha = desde_.addDays(d);
            const qint64 meta = op_.movimientos * (d + 1) / dias;
            // The returns of earlier invoices that come back today, before the day's documents.
            while (!devoluciones_.empty() && devoluciones_.begin()->first <= fecha) {
                devuelva(devoluciones_.begin()->second, fecha, ++ids[clase(33)]);
                devoluciones_.erase(devoluciones_.begin());
            }
            // The first days stock the warehouses up.
            while (resumen_.movimientos < meta) {
                double r = uniforme();
                int bodega = elijaBodega_(rng_);
                int tipo = d < 3 || r < 0.30 ? 11 : r < 0.88 ? 12 : r < 0.96 ? 13 : 14;
                int lineas = tipo == 11 ? entre(3, 15) : tipo == 12 ? entre(1, 8) : tipo == 13 ? entre(2, 8) : entre(1, 4);
                // Most goods that leave go to customers through the billing module: an invoice or a
                // customer remission, drawn apart from the history's own draws: a document that becomes
                // a sale takes out the lines it would have taken out as an exit, under a sale's kind
                // and number.
                if (tipo == 12 && !clientes_.empty()) {
                    const double v = std::uniform_real_distribution<double>(0, 1)(rngVentas_);
                    tipo = v < 0.45 ? 31 : v < 0.55 ? 32 : 12;
                }
                const bool venta = esVenta(tipo);
                int id = ++ids[clase(tipo)];
                // (item, warehouse, signed quantity, lot) of every line, to undo an annulled document.
                std::vector<std::tuple<int, int, qint64, QString>> hechas;
                antesDocumento_.clear();
                std::vector<int> enAjuste;   // the items of an adjustment, each counted once
                int destino = bodega;
                if (tipo == 13 && bodegas_.size() > 1)
                    while (destino == bodega)
                        destino = elijaBodega_(rng_);
                // The third party of the document: entries come from a supplier, most exits go to a
                // customer; transfers and adjustments have none. Chosen by the id, so that the draws
                // of the history stay what they were.
                const std::pair<QString, QString> *tercero = nullptr;
                if (tipo == 11)
                    tercero = proveedor(id);
                else if (tipo == 12 && id % 10 < 7)
                    tercero = cliente(id);
                else if (venta)
                    tercero = &clientes_[std::uniform_int_distribution<size_t>(0, clientes_.size() - 1)(rngVentas_)];
                nitDocumento_ = tercero ? tercero->first : QString();
                for (int item = 1; item <= lineas; ++item) {
                    int ia = elijaArticulo_(rng_);
                    Articulo &a = articulos_[size_t(ia)];
                    if (tipo == 11) {
                        entrada(id, item, ia, bodega, fecha);
                    } else if (tipo == 12 || venta) {
                        QString lote;
                        qint64 c = salida(tipo, id, item, ia, bodega, fecha, qint64(a.escala) * entre(1, 3) / 2 + 1, &lote);
                        if (c == 0) {   // nothing there: the line becomes a purchase, as a shop would order it
                            const int compra = ++ids[0];
                            const std::pair<QString, QString> *p = proveedor(compra);
                            nitDocumento_ = p ? p->first : QString();
                            entrada(compra, 1, ia, bodega, fecha);
                            nitDocumento_ = tercero ? tercero->first : QString();
                            encabece(11, compra, fecha, bodega, -1, p, false);
                        } else {
                            hechas.emplace_back(ia, bodega, -c, lote);
                            if (venta)
                                lineasVenta_.push_back({item, ia, c});
                        }
                    } else if (tipo == 13) {
                        QString lote;
                        qint64 c = salida(13, id, item * 2 - 1, ia, bodega, fecha, qint64(a.escala) * entre(1, 4), &lote);
                        if (c > 0) {
                            quint64 k = Existencias::clave(ia, destino);
                            ex_.cantidad[k] += c;
                            if (!lote.isEmpty())
                                ex_.lotes[k].push_back({lote, c});
                            grabe(13, id, item * 2, a, bodegas_[destino], lote, QDate(), fecha, c, QVariant(), "P");
                            hechas.emplace_back(ia, bodega, -c, lote);
                            hechas.emplace_back(ia, destino, c, lote);
                        }
                    } else {
                        qint64 c = entre(1, 3);
                        const bool suma = !a.lotes && uniforme() < 0.5;
                        // An adjustment counts an item once in its warehouse (a second line of it
                        // would be refused by the adjustment's lines).
                        if (std::find(enAjuste.begin(), enAjuste.end(), ia) != enAjuste.end())
                            continue;
                        enAjuste.push_back(ia);
                        quint64 k = Existencias::clave(ia, bodega);
                        if (suma) {
                            const qint64 antes = ex_.cantidad[k];
                            ex_.cantidad[k] += c;
                            grabe(14, id, item, a, bodegas_[bodega], QString(), QDate(), fecha, c, QVariant(), "P");
                            hechas.emplace_back(ia, bodega, c, QString());
                            lineasAjuste_.push_back({id, item, a.codigo, bodegas_[bodega], QString(), antes, antes + c});
                        } else {
                            QString lote;
                            qint64 s = salida(14, id, item, ia, bodega, fecha, c, &lote);
                            if (s > 0) {
                                hechas.emplace_back(ia, bodega, -s, lote);
                                // The book stock the count found: the lot's, or the warehouse's.
                                const qint64 queda = lote.isEmpty() ? ex_.cantidad[k] : ex_.lotes[k].front().cantidad;
                                lineasAjuste_.push_back({id, item, a.codigo, bodegas_[bodega], lote, queda + s, queda});
                            }
                        }
                    }
                }
                // Now and then an exit, transfer or adjustment is annulled the same day.
                bool anulado = false;
                if (tipo != 11 && !hechas.empty() && uniforme() < 0.01) {
                    anulado = true;
                    vacie();
                    anule_->bindAll({tipo, id});
                    anule_->execute(tr_.get());
                    deshaga(hechas);
                    for (const auto &[estado, antes] : antesDocumento_)
                        *estado = antes;
                    resumen_.anulados += qint64(hechas.size());
                }
                // The document's header, for a document that wrote rows.
                if (venta && !hechas.empty()) {
                    const QString numero = encabece_venta(tipo, id, fecha, bodega, tercero, anulado);
                    // Now and then a customer brings back part of a live invoice within a fortnight.
                    if (tipo == 31 && !anulado && std::uniform_real_distribution<double>(0, 1)(rngVentas_) < 0.05) {
                        const QDate vuelve = fecha.addDays(std::uniform_int_distribution<int>(0, 15)(rngVentas_));
                        Devolucion dv{id, prefijo(fecha.year()) + u'-' + numero, bodega, tercero, {}};
                        // One or two of its lines, a third of what was sold of each (at least one).
                        for (const auto &[ia, bod, cant, lote] : hechas)
                            if (dv.lineas.size() < 2) {
                                const qint64 vendida = -cant;
                                dv.lineas.emplace_back(ia, vendida - vendida * 2 / 3, lote);
                            }
                        if (vuelve <= hasta_)
                            devoluciones_.emplace(vuelve, std::move(dv));
                    }
                } else if (tipo == 11 || !hechas.empty())
                    encabece(tipo, id, fecha, bodega, tipo == 13 ? destino : -1, tercero, anulado);
                lineasVenta_.clear();
                nitDocumento_.clear();
                if (enLote_ >= (op_.masiva ? 50000 : 3000)) {
                    vacie();
                    tr_->commit();
                    nuevaTransaccion();
                    enLote_ = 0;
                }
            }
            if (resumen_.movimientos >= siguienteAviso) {
                double s = reloj.elapsed() / 1000.0;
                avise(QStringLiteral("  %1 movimientos hasta %2 (%3 s, %4 por segundo)")
                          .arg(resumen_.movimientos)
                          .arg(fecha.toString(QStringLiteral("yyyy/MM/dd")))
                          .arg(s, 0, 'f', 0)
                          .arg(resumen_.movimientos / std::max(s, 0.001), 0, 'f', 0));
                siguienteAviso += 100000;
            }
        }
        if (op_.masiva) {
            vacie();
            tr_->commit();
            avise(QStringLiteral("  saldos, cierres y costos (%1 s)").arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
            nuevaTransaccion();
            db::Statement(*tr_, QStringLiteral("execute procedure REHAGA_SALDOS('', 'ZZZZZZZZZZZZZZZ')")).execute();
            db::Statement(*tr_, QStringLiteral("execute procedure VALORE_CARGA('', 'ZZZZZZZZZZZZZZZ')")).execute();
            avise(QStringLiteral("  listo (%1 s)").arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
        }
        vacie();
        tr_->commit();
        tr_.reset();
        if (op_.masiva)
            asiente_cartera();
        // New documents take ids past the loaded ones, and numbers past theirs in the prefixes of the
        // load (one per kind and year, "G" and the year's two digits, left inactive: the clerks keep
        // the demo's).
        for (int k = 0; k < kClases; ++k)
            conn_.execute(QStringLiteral("execute block as declare n bigint; begin "
                                         "n = maxvalue(coalesce((select max(MVAR_IDREF) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = %1), 0), "
                                         "coalesce((select max(%2) from %3), 0)); "
                                         "if (n > gen_id(%4, 0)) then n = gen_id(%4, n - gen_id(%4, 0)); end")
                              .arg(kDocumentos[k].tipo)
                              .arg(QLatin1String(kDocumentos[k].id), QLatin1String(kDocumentos[k].tabla),
                                   QLatin1String(kDocumentos[k].secuencia)));
        {
            db::Transaction tr(conn_);
            db::Statement pref(tr, QStringLiteral(
                "update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, "
                "TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (?, ?, ?, 'S', 'N', '01', '01', ?, 0, 'N', 'ADMIN') "
                "matching (TIDO_COD, PREF_PRE)"));
            for (const auto &[clave, ultimo] : numeros_) {
                pref.bindAll({clave.first, prefijo(clave.second), QStringLiteral("%1").arg(ultimo + 1, 6, 10, QLatin1Char('0')),
                              QString::fromLatin1(kDocumentos[clase(clave.first)].comprobante)});
                pref.execute();
            }
            tr.commit();
        }
        genere_lineas();
        genere_ruteros();
        grabe_.reset();
        varias_.reset();
        encabezados_.reset();
        encabezado_.reset();
        ventas_.reset();
        venta_.reset();
        anule_.reset();
        lote_.reset();
        marque_.reset();
    }

    // The lines of the generated documents, as their screens would have written them, from the rows
    // they moved: an entry's, exit's and transfer's lines read off the ledger in one statement each
    // (the ledger read in the order it lies; a transfer's line from its leaving row), an adjustment's
    // with the stock its count found, which the generator kept. The lines' triggers (which would move
    // the ledger again, and deliver and audit) are off meanwhile: the rows are in already; and so are
    // the tables' indexes that no constraint needs, built once at the end from the sorted keys. Only
    // the owner can do so.
    void genere_lineas()
    {
        static const char *const tablas[] = {"ENTRADAS_DETALLE", "SALIDAS_DETALLE", "TRASFERENCIAS_DETALLE", "AJUSTES_DETALLE",
                                             "FACTURAS_DETALLE", "REMISIONES_VENTA_DETALLE", "DEVOLUCIONES_VENTAS_DETALLE"};
        QVariantList nombres;
        for (const char *t : tablas)
            nombres << QString::fromLatin1(t);
        QStringList disparadores, indices;
        for (const db::Row &r : conn_.select(QStringLiteral(
                 "select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where RDB$RELATION_NAME in (?, ?, ?, ?, ?, ?, ?) and "
                 "coalesce(RDB$TRIGGER_INACTIVE, 0) = 0 and coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
                 nombres))
            disparadores << r.text(0);
        for (const db::Row &r : conn_.select(QStringLiteral(
                 "select trim(i.RDB$INDEX_NAME) from RDB$INDICES i where i.RDB$RELATION_NAME in (?, ?, ?, ?, ?, ?, ?) and "
                 "coalesce(i.RDB$INDEX_INACTIVE, 0) = 0 and coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and not exists (select 1 from "
                 "RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"),
                 nombres))
            indices << r.text(0);
        // Names read from the catalogue: a statement cannot take them as parameters.
        auto active = [&](bool si) {
            for (const QString &d : std::as_const(disparadores))
                conn_.executeImmediate(QStringLiteral("alter trigger ") + d + (si ? QStringLiteral(" active") : QStringLiteral(" inactive")));
            for (const QString &x : std::as_const(indices))
                conn_.executeImmediate(QStringLiteral("alter index ") + x + (si ? QStringLiteral(" active") : QStringLiteral(" inactive")));
        };
        QElapsedTimer reloj;
        reloj.start();
        active(false);
        try {
            db::Transaction tr(conn_);
            // Each kind's rows found by reading the ledger as it lies, not through its document index.
            const QString desde = QStringLiteral(" from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC + 0 = ? and m.MVAR_IDREF + 0 >= ?");
            db::Statement entradas(tr, QStringLiteral(
                "insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, "
                "ENDE_TOTAL, ENDE_LOTE, LOTE_VENCE, ENDE_ANULADO) select m.MVAR_IDREF, m.MVAR_ITEM, m.ARTI_COD, m.BODE_COD, m.MVAR_CANT, "
                "'UND', 1, m.MVAR_COSTO, m.MVAR_VALOR, nullif(m.MVAR_LOTE, ''), iif(m.MVAR_LOTE = '', null, (select l.LOTE_VENCE "
                "from LOTES l where l.ARTI_COD = m.ARTI_COD and l.LOTE_NRO = m.MVAR_LOTE)), m.MVAR_ANULADO") + desde);
            entradas.bindAll({11, primerId_[0]});
            entradas.execute();
            db::Statement salidas(tr, QStringLiteral(
                "insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD, SADE_FACTOR, SADE_COSTO, "
                "SADE_TOTAL, SADE_LOTE, SADE_ANULADO) select m.MVAR_IDREF, m.MVAR_ITEM, m.ARTI_COD, m.BODE_COD, -m.MVAR_CANT, 'UND', 1, "
                "m.MVAR_COSTO, -m.MVAR_VALOR, nullif(m.MVAR_LOTE, ''), m.MVAR_ANULADO") + desde);
            salidas.bindAll({12, primerId_[1]});
            salidas.execute();
            db::Statement traslados(tr, QStringLiteral(
                "insert into TRASFERENCIAS_DETALLE (TRAN_ID, TRAS_ITEM, ARTI_COD, TRAS_CANT, TRAS_UNIDAD, TRAS_FACTOR, TRAS_LOTE, "
                "TRAS_LOTEDES, TRAS_COSTO, TRAS_TOTAL, TRAS_ANULADO, TRAS_CONFIRMA) select m.MVAR_IDREF, (m.MVAR_ITEM + 1) / 2, "
                "m.ARTI_COD, -m.MVAR_CANT, 'UND', 1, nullif(m.MVAR_LOTE, ''), nullif(m.MVAR_LOTE, ''), m.MVAR_COSTO, -m.MVAR_VALOR, "
                "m.MVAR_ANULADO, 'S'") + desde + QStringLiteral(" and m.MVAR_CANT < 0"));
            traslados.bindAll({13, primerId_[2]});
            traslados.execute();
            db::Statement ajuste(tr, QStringLiteral(
                "insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, ARTI_COD, BODE_COD, AJUS_EXANT, AJUS_EXNUE, AJUS_UNIDAD, AJUS_FACTOR, "
                "AJUS_LOTE, AJDE_COSTO, AJDE_ANULADO) select ?, ?, ?, ?, ?, ?, 'UND', 1, ?, m.MVAR_COSTO, m.MVAR_ANULADO "
                "from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = 14 and m.MVAR_IDREF = ? and m.MVAR_ITEM = ?"));
            for (const LineaAjuste &l : lineasAjuste_) {
                ajuste.bindAll({l.id, l.item, l.arti, l.bode, dec(Decimal(l.antes)), dec(Decimal(l.cuenta)),
                                l.lote.isEmpty() ? QVariant() : QVariant(l.lote), l.id, l.item});
                ajuste.execute();
            }
            // A sale's line: its row's item, warehouse, lot, base units and annulment, at the price
            // and VAT rate its header's totals were made of (encabece_venta). The sales kinds are a
            // small part of the ledger: their rows are found through its document index.
            const QString venta = QStringLiteral(
                "select m.MVAR_IDREF ID, m.MVAR_ITEM ITEM, m.ARTI_COD ARTI, m.BODE_COD BODE, abs(m.MVAR_CANT) CANT, "
                "nullif(m.MVAR_LOTE, '') LOTE, m.MVAR_ANULADO ANULADO, a.TAIV_COD TIVA, cast(coalesce(t.TAIV_PORC, 0) as numeric(9,4)) PORC, "
                "cast(coalesce((select p.PRAR_FIJO from PRECIOS_ARTICULO p where p.LIPR_COD = ? and p.ARTI_COD = m.ARTI_COD), "
                "a.ARTI_PRECIO, 0) as numeric(15,2)) PRECIO "
                "from MOVIMIENTO_ARTICULO m join ARTICULO a on a.ARTI_COD = m.ARTI_COD left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD "
                "where m.MVAR_TIPODOC = ? and m.MVAR_IDREF >= ?");
            // Value and VAT of the line as the header's totals took them.
            const QString valores = QStringLiteral(
                "cast(l.CANT * l.PRECIO as numeric(18,2)) S, round(cast(l.CANT * l.PRECIO as numeric(18,2)) * l.PORC / 100, 2) I");
            struct LineasVenta {
                int tipo;
                const char *tabla, *columnas;
            };
            const LineasVenta ventas[] = {
                {31, "FACTURAS_DETALLE", "FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, FADE_LOTE, LIPR_COD, "
                                         "FADE_PRUNIT, FADE_IVAPORC, FADE_TIVA, FADE_IVAMONTO, FADE_TOTAL, FADE_ANULADO"},
                {32, "REMISIONES_VENTA_DETALLE", "REVT_ID, RVDE_ITEM, ARTI_COD, BODE_COD, RVDE_CANT, RVDE_UNIDAD, RVDE_FACTOR, RVDE_LOTE, "
                                                 "LIPR_COD, RVDE_PRUNIT, RVDE_IVAPORC, null, RVDE_IVAMONTO, RVDE_TOTAL, RVDE_ANULADO"},
                {33, "DEVOLUCIONES_VENTAS_DETALLE", "DEVT_ID, DVDE_ITEM, ARTI_COD, BODE_COD, DVDE_CANT, DVDE_UNIDAD, DVDE_FACTOR, DVDE_LOTE, "
                                                    "null, DVDE_PRUNIT, DVDE_IVAPORC, DVDE_TIVA, DVDE_IVAMONTO, DVDE_TOTAL, DVDE_ANULADO"},
            };
            const QVariant lista = listas_.isEmpty() ? QVariant(-1) : QVariant(listas_.first());
            for (const LineasVenta &v : ventas) {
                // The columns a kind lacks are named null: they take no value.
                QStringList columnas, valoresLinea;
                const QStringList todas = QString::fromLatin1(v.columnas).split(QStringLiteral(", "));
                const QStringList fuentes{QStringLiteral("l.ID"), QStringLiteral("l.ITEM"), QStringLiteral("l.ARTI"), QStringLiteral("l.BODE"),
                                          QStringLiteral("l.CANT"), QStringLiteral("'UND'"), QStringLiteral("1"), QStringLiteral("l.LOTE"),
                                          QStringLiteral("cast(? as integer)"), QStringLiteral("l.PRECIO"), QStringLiteral("l.PORC"), QStringLiteral("l.TIVA"),
                                          QStringLiteral("l.I"), QStringLiteral("l.S + l.I"), QStringLiteral("l.ANULADO")};
                QVariantList parametros;
                for (qsizetype i = 0; i < todas.size(); ++i)
                    if (todas[i] != QLatin1String("null")) {
                        columnas << todas[i];
                        valoresLinea << fuentes[i];
                        if (fuentes[i].contains(u'?'))
                            parametros << lista;
                    }
                parametros << lista << v.tipo << primerId_[clase(v.tipo)];
                db::Statement lineas(tr, QStringLiteral("insert into ") + QString::fromLatin1(v.tabla) + QStringLiteral(" (") +
                                             columnas.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
                                             valoresLinea.join(QStringLiteral(", ")) + QStringLiteral(" from (select l.*, ") + valores +
                                             QStringLiteral(" from (") + venta + QStringLiteral(") l) l"));
                lineas.bindAll(parametros);
                lineas.execute();
            }
            tr.commit();
        } catch (...) {
            active(true);
            throw;
        }
        active(true);
        lineasAjuste_.clear();
        avise(QStringLiteral("  lineas de los documentos (%1 s)").arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
    }

    // The suppliers' account documents over the years, through their tables (their triggers write the
    // payables ledger and the audit rows): debit notes, credit notes and advances (half of them paid by a
    // disbursement) of the suppliers, the first ones the busiest, and applications that set a
    // supplier's open credit (an advance or a credit note) against its oldest open debit note. Numbers
    // from 100001 on, past the demo's.
    void genere_cxpagar()
    {
        if (proveedores_.empty())
            return;
        const int documentos = op_.documentosCxp >= 0 ? op_.documentosCxp : std::clamp(op_.articulos / 4, 100, 20000);
        if (documentos == 0)
            return;
        QElapsedTimer reloj;
        reloj.start();
        std::mt19937_64 rng(op_.semilla ^ 0xc5a9u);
        std::vector<double> peso;
        for (size_t i = 0; i < proveedores_.size(); ++i)
            peso.push_back(1.0 / double(1 + i));
        std::discrete_distribution<int> elijaProveedor(peso.begin(), peso.end());
        const qint64 dias = std::max<qint64>(1, desde_.daysTo(hasta_));
        std::vector<QDate> fechas;
        for (int i = 0; i < documentos; ++i)
            fechas.push_back(desde_.addDays(std::uniform_int_distribution<qint64>(0, dias)(rng)));
        std::sort(fechas.begin(), fechas.end());
        struct Abierto {
            int tipo, id;
            qint64 pesos;   // what is left of it, whole pesos
        };
        std::map<int, std::deque<Abierto>> deudas, creditos;   // by supplier
        std::map<int, int> numeros;
        auto numero = [&](int tipo) { return QStringLiteral("%1").arg(100000 + ++numeros[tipo], 6, 10, QLatin1Char('0')); };
        db::Transaction tr(conn_);
        std::array<std::unique_ptr<db::Statement>, 4> ids;
        const char *procedimientos[] = {"CAMBIE_ID_NOTADBPROV", "CAMBIE_ID_NOTACRPROV", "CAMBIE_ID_ANTIPROV", "CAMBIE_ID_APLIPROV"};
        for (size_t i = 0; i < ids.size(); ++i)
            ids[i] = std::make_unique<db::Statement>(tr, QStringLiteral("execute procedure ") + QLatin1String(procedimientos[i]));
        db::Statement debito(tr, QStringLiteral(
            "insert into NOTAS_DEBITO_PROVEEDOR (NDPR_ID, TERC_NIT, PREF_PRE, NDPR_NUMERO, NDPR_FECHA, NDPR_VENCE, NDPR_CONC, NDPR_MONTO, "
            "NDPR_IVAPORC, NDPR_IVAMONTO, NDPR_RTFTEPORC, NDPR_RTFTEMONTO, NDPR_RTIVAPORC, NDPR_RTIVAMONTO, NDPR_RTICAPORC, "
            "NDPR_RTICAMONTO, NDPR_BASE1, NDPR_IVA1, NDPR_PROY, NDPR_CENTRO, NDPR_SUBC, NDPR_USUARIO) values "
            "(?, ?, 'NDP', ?, ?, ?, 'Cargo en cuenta', ?, 19, ?, 2.5, ?, 15, ?, 4.14, ?, ?, ?, '01', '01', '02', 'ADMIN')"));
        db::Statement credito(tr, QStringLiteral(
            "insert into NOTAS_CREDITO_PROVEEDOR (NCPR_ID, TERC_NIT, PREF_PRE, NCPR_NUMERO, NCPR_FECHA, NCPR_CONC, NCPR_MONTO, "
            "NCPR_IVAPORC, NCPR_IVAMONTO, NCPR_RTFTEPORC, NCPR_RTFTEMONTO, NCPR_RTIVAPORC, NCPR_RTIVAMONTO, NCPR_RTICAPORC, "
            "NCPR_RTICAMONTO, NCPR_BASE1, NCPR_IVA1, NCPR_USUARIO) values "
            "(?, ?, 'NCP', ?, ?, 'Descuento en cuenta', ?, 19, ?, 2.5, ?, 15, ?, 4.14, ?, ?, ?, 'ADMIN')"));
        db::Statement anticipo(tr, QStringLiteral(
            "insert into ANTICIPOS_PROVEEDOR (ANPR_ID, TERC_NIT, PREF_PRE, ANPR_NUMERO, ANPR_FECHA, ANPR_CONC, ANPR_BASE, ANPR_IVAPORC, "
            "ANPR_IVAMONTO, ANPR_RTFTEPORC, ANPR_RTFTEMONTO, ANPR_RTIVAPORC, ANPR_RTIVAMONTO, ANPR_RTICAPORC, ANPR_RTICAMONTO, EGRE_ID, "
            "ANPR_USUARIO) values (?, ?, 'ANP', ?, ?, 'Anticipo', ?, 19, ?, 2.5, ?, 15, ?, 4.14, ?, ?, 'ADMIN')"));
        db::Statement aplicacion(tr, QStringLiteral(
            "insert into APLICACION_PROVEDOR (APPR_ID, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_CONC, TERC_NIT, APPR_USUARIO) values "
            "(?, 'APP', ?, ?, 'Cruce de cuentas', ?, 'ADMIN')"));
        db::Statement linea(tr, QStringLiteral(
            "insert into APLICACION_PROVEEDOR_DETALLE (APPR_ID, APPD_ITEM, APPD_TIPODOC, APPD_IDDOC, APPD_PREFIJO, APPD_NUMERO, "
            "APPD_APLICADO) values (?, ?, ?, ?, ?, ?, ?)"));
        auto nuevoId = [&](int cual) {
            ids[size_t(cual)]->execute();
            return ids[size_t(cual)]->value(0).toInt();
        };
        std::map<std::pair<int, int>, QString> nombres;   // (kind, id) -> prefix and number
        int escritos = 0;
        for (const QDate &fecha : fechas) {
            const int p = elijaProveedor(rng);
            const QString nit = proveedores_[size_t(p)].first;
            const int clase = std::uniform_int_distribution<int>(0, 9)(rng);
            auto &misDeudas = deudas[p];
            auto &misCreditos = creditos[p];
            if (clase >= 8 && !misDeudas.empty() && !misCreditos.empty()) {
                // An application: the oldest open credit against the oldest open debt.
                Abierto &d = misDeudas.front();
                Abierto &c = misCreditos.front();
                const qint64 monto = std::min(d.pesos, c.pesos);
                const int a = nuevoId(3);
                const QString num = numero(53);
                aplicacion.bindAll({a, num, fecha, nit});
                aplicacion.execute();
                int item = 0;
                for (const Abierto *o : {&c, &d}) {
                    const QString &doc = nombres[{o->tipo, o->id}];
                    linea.bindAll({a, ++item, o->tipo, o->id, doc.left(3), doc.mid(3), dec(Decimal(monto))});
                    linea.execute();
                }
                d.pesos -= monto;
                c.pesos -= monto;
                if (d.pesos == 0)
                    misDeudas.pop_front();
                if (c.pesos == 0)
                    misCreditos.pop_front();
            } else {
                const qint64 base = 1000 * std::uniform_int_distribution<qint64>(100, 5000)(rng);
                const qint64 iva = base * 19 / 100, rtfte = base * 25 / 1000, rtiva = iva * 15 / 100, rtica = base * 414 / 100000;
                const qint64 neto = base + iva - rtfte - rtiva - rtica;
                const int tipo = clase < 5 ? 51 : clase < 7 ? 52 : 55;
                const int cual = tipo == 51 ? 0 : tipo == 52 ? 1 : 2;
                const int nuevo = nuevoId(cual);
                const QString num = numero(tipo);
                const QVariantList montos = {dec(Decimal(base)), dec(Decimal(iva)), dec(Decimal(rtfte)), dec(Decimal(rtiva)),
                                             dec(Decimal(rtica))};
                if (tipo == 51) {
                    debito.bindAll(QVariantList{nuevo, nit, num, fecha, fecha.addDays(30)} + montos +
                                   QVariantList{dec(Decimal(base)), dec(Decimal(iva))});
                    debito.execute();
                    misDeudas.push_back({51, nuevo, neto});
                } else if (tipo == 52) {
                    credito.bindAll(QVariantList{nuevo, nit, num, fecha} + montos + QVariantList{dec(Decimal(base)), dec(Decimal(iva))});
                    credito.execute();
                    misCreditos.push_back({52, nuevo, neto});
                } else {
                    anticipo.bindAll(QVariantList{nuevo, nit, num, fecha} + montos + QVariantList{clase % 2 == 0 ? nuevo : 0});
                    anticipo.execute();
                    misCreditos.push_back({55, nuevo, neto});
                }
                nombres[{tipo, nuevo}] = QString::fromLatin1(tipo == 51 ? "NDP" : tipo == 52 ? "NCP" : "ANP") + num;
            }
            ++escritos;
        }
        tr.commit();
        avise(QStringLiteral("  %1 documentos de cuentas por pagar (%2 s)").arg(escritos).arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
    }

    // The cash receipts of the history: three of every four live invoices on credit of the load are
    // paid (what their returns left of them), a third of them by half, a fortnight to six weeks after their date (never after the last
    // day), in cash at the first till, each by a receipt of its own written through its tables, so that
    // the receivable rows and the audit rows are the receipts' triggers' (loaded in bulk, without the
    // points, which the invoices' bulk load leaves too). A receipt's prefix is "GR" and
    // its id's millions, its number the rest of its id: unique without a counter.
    void genere_recibos()
    {
        if (primerId_[clase(31)] <= 0)
            return;
        QElapsedTimer reloj;
        reloj.start();
        db::Transaction tr(conn_);
        // Loaded in bulk, the receipts earn no points, as the invoices they pay.
        if (op_.masiva)
            db::Statement(tr, QStringLiteral("execute procedure MARQUE_TRANSACCION('CARGA', 0)")).execute();
        db::Statement recibos(tr, QStringLiteral(
            "execute block (DESDE integer = ?, ULTIMO date = ?) returns (ESCRITOS integer) as\n"
            "declare F integer; declare NIT varchar(20); declare NOMBRE varchar(60); declare FECHA date; declare SUC varchar(10);\n"
            "declare PREF varchar(4); declare NUM varchar(8); declare SALDO numeric(18,4); declare ABONO numeric(15,2);\n"
            "declare R integer; declare RFECHA date;\n"
            "begin\n"
            "  ESCRITOS = 0;\n"
            "  for select f.FACT_ID, f.TERC_NIT, substring(f.FACT_NOMCLIENTE from 1 for 60), f.FACT_FECHA, f.FACT_SUCURSAL, f.PREF_PRE,\n"
            "             f.FACT_NUMERO,\n"
            "             (select sum(x.MVCL_VALOR) from MOVIMIENTO_CLIENTES x where x.MVCL_TIPOREF = 31 and x.MVCL_IDREF = f.FACT_ID\n"
            "                 and coalesce(x.MVCL_ANULADO, 'N') = 'N')\n"
            "        from MOVIMIENTO_CLIENTES m join FACTURAS f on f.FACT_ID = m.MVCL_IDDOC\n"
            "       where m.MVCL_TIPODOC = 31 and m.MVCL_IDDOC >= :DESDE and m.MVCL_TIPOREF = 31 and m.MVCL_IDREF = m.MVCL_IDDOC\n"
            "         and coalesce(m.MVCL_ANULADO, 'N') = 'N' and m.MVCL_VALOR > 0 and mod(f.FACT_ID, 4) <> 3\n"
            "       order by m.MVCL_IDDOC\n"
            "        into :F, :NIT, :NOMBRE, :FECHA, :SUC, :PREF, :NUM, :SALDO do\n"
            "  if (SALDO > 0) then\n"
            "  begin\n"
            "    RFECHA = minvalue(dateadd(15 + mod(:F, 31) day to :FECHA), :ULTIMO);\n"
            "    ABONO = iif(mod(:F, 3) = 0, round(:SALDO / 2, 0), :SALDO);\n"
            "    R = gen_id(GEN_RECIBO_CAJA, 1);\n"
            "    insert into RECIBOS_CAJA (RECA_ID, CAJA_ID, TIDO_COD, PREF_PRE, RECA_NUMERO, RECA_FECHA, RECA_CONC, RECA_MONTO, TERC_NIT,\n"
            "                              RECA_NOMTERC, RECA_ANULADO, RECA_USUARIO)\n"
            "      values (:R, 1, 61, 'GR' || lpad(:R / 1000000, 2, '0'), lpad(mod(:R, 1000000), 6, '0'), :RFECHA,\n"
            "              substring('Ab. Factura ' || :PREF || :NUM from 1 for 60), :ABONO, :NIT, :NOMBRE, 'N', 'ADMIN');\n"
            "    insert into RECIBOS_CAJA_DETALLE (RECA_ID, RCDE_ITEM, RCDE_TIPODOC, RCDE_IDDOC, RCDE_PREFIJO, RCDE_NUMERO, RCDE_ABONO,\n"
            "                                      RCDE_SUCURSAL)\n"
            "      values (:R, 1, 31, :F, :PREF, :NUM, :ABONO, :SUC);\n"
            "    insert into RECIBOS_CAJA_PAGO (RECA_ID, RCPA_ITEM, FOPA_ID, RCPA_FECHA, RCPA_MONTO) values (:R, 1, 1, :RFECHA, :ABONO);\n"
            "    ESCRITOS = ESCRITOS + 1;\n"
            "  end\n"
            "  suspend;\n"
            "end"));
        recibos.bindAll({primerId_[clase(31)], hasta_});
        recibos.execute();
        const int escritos = recibos.fetch() ? recibos.value(0).toInt() : 0;
        tr.commit();
        avise(QStringLiteral("  %1 recibos de caja (%2 s)").arg(escritos).arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
    }

    // The receivable rows of the loaded sales, which the bulk load's header triggers leave to it: one
    // statement per kind writes them as ASIENTE_CARTERA_VENTA writes a document's (a test compares the
    // load with writing every document through the triggers). A live invoice on credit owes its total
    // less its withholdings, due on its due date; a return settled by no voucher or disbursement takes
    // its total less its withholdings off the invoice it returns when that invoice has its own live row
    // (else off itself). A cash sale's prefix, an annulled document, one without customer or worth 0
    // write none.
    void asiente_cartera()
    {
        QElapsedTimer reloj;
        reloj.start();
        db::Transaction tr(conn_);
        const QString columnas = QStringLiteral(
            "insert into MOVIMIENTO_CLIENTES (TERC_NIT, MVCL_TIPODOC, MVCL_IDDOC, MVCL_TIPOREF, MVCL_IDREF, MVCL_SUCURSAL, "
            "MVCL_FECHA, MVCL_VENCE, MVCL_VALOR, MVCL_ANULADO, SUCU_ID, TIMO_COD, MVCL_PREFIJO, MVCL_NUMERO, MVCL_CONCEPTO) ");
        db::Statement facturas(tr, columnas + QStringLiteral(
            "select f.TERC_NIT, 31, f.FACT_ID, 31, f.FACT_ID, f.FACT_SUCURSAL, f.FACT_FECHA, coalesce(f.FACT_VENCE, f.FACT_FECHA), "
            "f.V, 'N', (select p.SUCU_ID from PREFIJOS p where p.TIDO_COD = 31 and p.PREF_PRE = f.PREF_PRE), "
            "coalesce(f.FACT_MONEDA, 0), f.PREF_PRE, f.FACT_NUMERO, 'Factura de venta' from (select x.*, coalesce(x.FACT_TOTAL, 0) - "
            "coalesce(x.FACT_RTFTEMONTO, 0) - coalesce(x.FACT_RTIVAMONTO, 0) - coalesce(x.FACT_RTICAMONTO, 0) V from FACTURAS x "
            "where x.FACT_ID >= ?) f where f.FACT_ANULADO = 'N' and coalesce(trim(f.TERC_NIT), '') <> '' and f.V <> 0 and "
            "not exists (select 1 from AUTORIZACIONES a where a.PREF_PRE = f.PREF_PRE and a.AUTO_CONTADO = 'S')"));
        facturas.bindAll({primerId_[clase(31)]});
        facturas.execute();
        db::Statement devoluciones(tr, columnas + QStringLiteral(
            "select d.TERC_NIT, 33, d.DEVT_ID, iif(d.VIVA = 1, 31, 33), iif(d.VIVA = 1, d.DEVT_FACTID, d.DEVT_ID), d.DEVT_SUCURSAL, "
            "d.DEVT_FECHA, null, d.V, 'N', (select p.SUCU_ID from PREFIJOS p where p.TIDO_COD = 33 and p.PREF_PRE = d.PREF_PRE), 0, "
            "d.PREF_PRE, d.DEVT_NUMERO, 'Devolución en ventas' from (select x.*, -(coalesce(x.DEVT_TOTAL, 0) - "
            "coalesce(x.DEVT_RTFTEMONTO, 0) - coalesce(x.DEVT_RTIVAMONTO, 0) - coalesce(x.DEVT_RTICAMONTO, 0)) V, "
            "iif(exists (select 1 from MOVIMIENTO_CLIENTES m where m.MVCL_TIPODOC = 31 and m.MVCL_IDDOC = x.DEVT_FACTID and "
            "m.MVCL_TIPOREF = 31 and m.MVCL_IDREF = x.DEVT_FACTID and coalesce(m.MVCL_ANULADO, 'N') = 'N'), 1, 0) VIVA "
            "from DEVOLUCIONES_VENTAS x where x.DEVT_ID >= ?) d where d.DEVT_ANULADO = 'N' and coalesce(trim(d.TERC_NIT), '') <> '' "
            "and d.V <> 0 and coalesce(d.DEVT_BONOPAGO, 'N') <> 'S' and coalesce(d.DEVT_EGRESO, 'N') <> 'S'"));
        devoluciones.bindAll({primerId_[clase(33)]});
        devoluciones.execute();
        tr.commit();
        avise(QStringLiteral("  cartera de las ventas (%1 s)").arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
    }

    // The delivery branch "01" of every customer that has none, named as the customer, at an address of
    // its city, in a district and zone of the company's (taken by its NIT): the generated invoices name
    // their customer's branch, and the route sheets show its zone.
    void genere_sucursales()
    {
        const int zonas = std::max(1, conn_.selectValue(QStringLiteral("select count(*) from SUBZONA")).toInt());
        db::Transaction tr(conn_);
        db::Statement sucursales(tr, QStringLiteral(
            "insert into CLIENTE_SUCURSALES (TERC_NIT, CLCU_COD, CLSU_NOMBRE, ZONA_ID, SUBZ_COD, CLSU_DIR, CLSU_CIUDAD, VEND_COD, "
            "COBR_COD, LIPR_COD, CLSU_ACTIVO) select c.TERC_NIT, ?, t.TERC_NOM, z.ZONA_ID, z.SUBZ_COD, 'CALLE ' || "
            "(abs(mod(hash(c.TERC_NIT), 120)) + 1) || ' # ' || (abs(mod(hash(c.TERC_NIT), 97)) + 1) || '-' || "
            "(abs(mod(hash(c.TERC_NIT), 89)) + 1), left(t.TERC_CIU, 40), c.VEND_COD, c.COBR_COD, c.LIPR_COD, 'S' "
            "from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT left join (select s.ZONA_ID, s.SUBZ_COD, "
            "row_number() over (order by s.ZONA_ID, s.SUBZ_COD) - 1 N from SUBZONA s) z on z.N = abs(mod(hash(c.TERC_NIT), cast(? as integer))) "
            "where not exists (select 1 from CLIENTE_SUCURSALES x where x.TERC_NIT = c.TERC_NIT)"));
        sucursales.bindAll({QStringLiteral("01"), zonas});
        sucursales.execute();
        tr.commit();
    }

    // The route sheets of the history. The generated customers are spread over delivery routes (one in
    // ten on none), as many routes as keep some fifteen invoices a day each (3 to 60; a route the company
    // already has keeps its name), each with a generated vehicle and its driver. The live invoices of a
    // route's customers, in date order, leave on sheets of 20 to 60 of them dated on the day of their last
    // one, numbered in date order in the year's prefix of type 37 ("G" and the year's two digits,
    // inactive, as the other kinds' prefixes of the load); the invoices of the last week, and a route's
    // last few, wait for a sheet (the picker offers them). The sheets of the last month are live (one in
    // five confirmed), the older ones confirmed and most of them closed; one in thirty was annulled with
    // its reason, its invoices leaving again on a sheet of the same day. Everything goes through the
    // tables' triggers: each sheet's registration (audit row, prefix moved past its number), and each
    // line's check that its invoice is live and on no other live sheet.
    void genere_ruteros()
    {
        QElapsedTimer reloj;
        reloj.start();
        std::mt19937_64 azar(op_.semilla ^ 0x7e7e0u);
        auto sorteo = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        auto suerte = [&azar] { return std::uniform_real_distribution<double>(0, 1)(azar); };
        const QVariant primera = primerId_[clase(31)];
        const qint64 vivas = conn_.selectValue(QStringLiteral("select count(*) from FACTURAS where FACT_ID >= ? and FACT_ANULADO = 'N'"),
                                               {primera})
                                 .toLongLong();
        const qint64 dias = desde_.daysTo(hasta_) + 1;
        const int rutas = int(std::clamp<qint64>(vivas / std::max<qint64>(1, dias) / 15, 3, 60));
        struct Ruta {
            QString placa, conductor, nombre;
        };
        std::vector<Ruta> flota(size_t(rutas) + 1);
        {
            db::Transaction tr(conn_);
            db::Statement conductor(tr, QStringLiteral(
                "update or insert into TERCEROS (TERC_NIT, TERC_TIPOID, TERC_NOM, TERC_CLIE, TERC_PROV, TERC_CONDUCTOR, TERC_ESTADO, "
                "TERC_CIU, TERC_CATEGORIA, TERC_USUARIO) values (?, 'C', ?, 'N', 'N', 'S', 'S', ?, 'C2', 'ADMIN') matching (TERC_NIT)"));
            db::Statement vehiculo(tr, QStringLiteral(
                "update or insert into VEHICULOS (VEHI_COD, TERC_NIT, VEHI_NUMERO, VEHI_CAPACIDAD, VEHI_CONDUCTOR, VEHI_MARCA, "
                "VEHI_MODELO, VEHI_ACTIVO) values (?, ?, ?, ?, ?, 'NPR', ?, 'S') matching (VEHI_COD)"));
            db::Statement ruta(tr, QStringLiteral(
                "insert into RUTAS_ENTREGA (RUTA_ID, RUTA_NOM, VEHI_COD) select cast(? as integer), cast(? as varchar(60)), "
                "cast(? as varchar(10)) from RDB$DATABASE where not exists (select 1 from RUTAS_ENTREGA where RUTA_ID = ?)"));
            for (int r = 1; r <= rutas; ++r) {
                Ruta &x = flota[size_t(r)];
                x.placa = QStringLiteral("GEN%1").arg(r, 3, 10, QLatin1Char('0'));
                x.conductor = QString::number(70000000 + r * 131);
                x.nombre = QStringLiteral("CONDUCTOR RUTA %1").arg(r);
                const QString ciudad = QString::fromUtf8(kCiudades[size_t(r) % std::size(kCiudades)]);
                conductor.bindAll({x.conductor, x.nombre, ciudad});
                conductor.execute();
                vehiculo.bindAll({x.placa, x.conductor, QStringLiteral("%1").arg(r, 4, 10, QLatin1Char('0')), 4000 + 500 * (r % 5),
                                  x.conductor, QString::number(2015 + r % 10)});
                vehiculo.execute();
                ruta.bindAll({r, QStringLiteral("RUTA %1 %2").arg(r).arg(ciudad), x.placa, r});
                ruta.execute();
            }
            // The generated customers on their routes.
            db::Statement clientes(tr, QStringLiteral(
                "update CLIENTES c set c.CLIE_RUTA = iif(abs(mod(hash(c.TERC_NIT), 10)) = 0, null, abs(mod(hash(c.TERC_NIT), cast(? as integer))) + 1) "
                "where c.CLIE_RUTA is null and exists (select 1 from TERCEROS t where t.TERC_NIT = c.TERC_NIT and t.TERC_NOM "
                "starting with ?)"));
            clientes.bindAll({rutas, QStringLiteral("CLIENTE ")});
            clientes.execute();
            tr.commit();
        }
        // The sheets, each a route's next invoices.
        struct Hoja {
            QDate fecha;
            int ruta = 0;
            std::vector<int> facturas;
        };
        std::vector<Hoja> hojas;
        {
            Hoja h;
            int cupo = sorteo(20, 60);
            for (const db::Row &r : conn_.select(QStringLiteral(
                     "select f.FACT_ID, f.FACT_FECHA, c.CLIE_RUTA from FACTURAS f join CLIENTES c on c.TERC_NIT = f.TERC_NIT "
                     "where f.FACT_ID >= ? and f.FACT_ANULADO = 'N' and f.FACT_FECHA <= ? and c.CLIE_RUTA is not null "
                     "order by c.CLIE_RUTA, f.FACT_FECHA, f.FACT_ID"),
                     {primera, hasta_.addDays(-7)})) {
                const int ruta = r.value(2).toInt();
                if (ruta != h.ruta) {
                    h = Hoja{};   // a route's last invoices, too few for a sheet, wait
                    h.ruta = ruta;
                }
                h.facturas.push_back(r.value(0).toInt());
                h.fecha = r.value(1).toDate();
                if (int(h.facturas.size()) == cupo) {
                    hojas.push_back(h);
                    h.facturas.clear();
                    cupo = sorteo(20, 60);
                }
            }
        }
        avise(QStringLiteral("  rutas y facturas por rutero (%1 s)").arg(reloj.elapsed() / 1000.0, 0, 'f', 1));
        std::stable_sort(hojas.begin(), hojas.end(), [](const Hoja &a, const Hoja &b) { return a.fecha < b.fecha; });
        if (hojas.empty())
            return;
        // Ids for every sheet and its annulled twin, past the sheets the company has.
        const int ultimo = conn_.selectValue(QStringLiteral("select gen_id(GEN_RUTERO, cast(? as bigint)) from RDB$DATABASE"),
                                             {qint64(hojas.size()) * 2}).toInt();
        int id = ultimo - int(hojas.size()) * 2;
        db::Transaction pref(conn_);
        db::Statement prefijo37(pref, QStringLiteral(
            "update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, PREF_CENTRO, "
            "SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (37, ?, '000001', 'S', 'N', '01', '01', 0, 'N', 'ADMIN') "
            "matching (TIDO_COD, PREF_PRE)"));
        for (int anio = hojas.front().fecha.year(); anio <= hojas.back().fecha.year(); ++anio) {
            prefijo37.bindAll({prefijo(anio)});
            prefijo37.execute();
        }
        pref.commit();
        // The statements are prepared once in a transaction of their own that lives through the loop and
        // run in the writing one, which is committed and begun again every so many sheets (a statement
        // prepared in it would be left naming a transaction gone).
        db::Transaction preparacion(conn_);
        tr_ = std::make_unique<db::Transaction>(conn_);
        db::Statement encabezado(preparacion, QStringLiteral(
            "insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_RUTA, RUTE_VEHICULO, RUTE_CONDUCTOR, RUTE_NOMCOND, "
            "RUTE_HORA, RUTE_ANULADO, RUTE_TRANSMIT, RUTE_USUARIO, NUMOK, RUTE_CONFIMADO, RUTE_CERRADO, RUTE_GASTOS) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', 'ADMIN', 'N', ?, ?, 0)"));
        db::Statement anule(preparacion, QStringLiteral("update RUTERO set RUTE_ANULADO = 'S' where RUTE_ID = ?"));
        db::Statement razon(preparacion, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(37, ?, 'A', ?, null)"));
        db::Statement lineas(preparacion, bloqueRutero(kLineasRuteroPorBloque));
        db::Statement linea(preparacion, bloqueRutero(1));
        QVariantList pendientes;
        auto vacie_lineas = [&] {
            for (qsizetype i = 0; i < pendientes.size(); i += 3) {
                linea.bindAll(pendientes.mid(i, 3));
                linea.execute(tr_.get());
            }
            pendientes.clear();
        };
        std::map<int, int> numeros;   // year -> last number given
        const QDate vivo = hasta_.addDays(-30);
        int escritas = 0;
        for (const Hoja &h : hojas) {
            const bool anulada = h.fecha < vivo && suerte() < 1.0 / 30;
            const double estado = suerte();
            const bool confirmada = h.fecha < vivo || estado < 0.2;
            const bool cerrada = h.fecha < vivo && estado < 0.9;
            for (int vez = anulada ? 0 : 1; vez < 2; ++vez) {
                const Ruta &r = flota[size_t(h.ruta) < flota.size() ? size_t(h.ruta) : 1];
                ++id;
                const int numero = ++numeros[h.fecha.year()];
                const bool viva = vez == 1;
                const int hora = 6 + sorteo(0, 3);
                const int minuto = 15 * sorteo(0, 3);
                encabezado.bindAll({id, prefijo(h.fecha.year()), QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')), h.fecha,
                                    h.ruta, r.placa, r.conductor, r.nombre, QTime(hora, minuto),
                                    QString(viva && confirmada ? QStringLiteral("S") : QStringLiteral("N")),
                                    QString(viva && cerrada ? QStringLiteral("S") : QStringLiteral("N"))});
                encabezado.execute(tr_.get());
                int item = 0;
                for (int f : h.facturas) {
                    pendientes << id << ++item << f;
                    if (pendientes.size() == kLineasRuteroPorBloque * 3) {
                        lineas.bindAll(pendientes);
                        lineas.execute(tr_.get());
                        pendientes.clear();
                    }
                }
                if (!viva) {
                    vacie_lineas();
                    anule.bindAll({id});
                    anule.execute(tr_.get());
                    razon.bindAll({id, QStringLiteral("Vehículo varado antes de salir")});
                    razon.execute(tr_.get());
                }
            }
            if (++escritas % std::max(1, op_.ruterosPorTransaccion) == 0) {
                vacie_lineas();
                tr_->commit();
                tr_ = std::make_unique<db::Transaction>(conn_);
            }
        }
        vacie_lineas();
        tr_->commit();
        tr_.reset();
        preparacion.commit();
        avise(QStringLiteral("  %1 ruteros en %2 rutas (%3 s)").arg(hojas.size()).arg(rutas).arg(reloj.elapsed() / 1000.0, 0, 'f', 1));
    }

    // A statement that writes `n` lines of route sheets, each its sheet, line number and invoice, with
    // the invoice's data as the editor takes them (RUTERO_FACTURA): prefix, number, customer, amount,
    // boxes of its live lines, seller, the district and contact of the customer's branch.
    static QString bloqueRutero(int n)
    {
        QString bloque = QStringLiteral("execute block (");
        QString cuerpo;
        for (int i = 0; i < n; ++i) {
            bloque += QStringLiteral("%1r%2 integer = ?, i%2 integer = ?, f%2 integer = ?").arg(i ? QStringLiteral(", ") : QString()).arg(i);
            cuerpo += QStringLiteral(
                          "insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO, RUTD_NIT, RUTD_NOMCLI, "
                          "RUTD_VALOR, RUTD_CAJAS, RUTD_VEND, RUTD_ZONA, RUTD_CONTACTO, RUTD_ANULADO, RUTD_TRANSMIT, RUTD_ENTREGADO, "
                          "RUTD_DEVID, RUTD_RECID, RUTD_DEVCAJAS) select :r%1, :i%1, f.FACT_ID, f.PREF_PRE, f.FACT_NUMERO, f.TERC_NIT, "
                          "f.FACT_NOMCLIENTE, f.FACT_TOTAL, (select coalesce(sum(d.FADE_CAJAS), 0) from FACTURAS_DETALLE d where "
                          "d.FACT_ID = f.FACT_ID and d.FADE_ANULADO = 'N'), f.VEND_COD, s.ZONA_ID, coalesce(nullif(trim(s.CLSU_NOMBRE), ''), "
                          "f.FACT_DETCLINOM), 'N', 'N', 'N', 0, 0, 0 from FACTURAS f left join CLIENTE_SUCURSALES s on "
                          "s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL where f.FACT_ID = :f%1; ")
                          .arg(i);
        }
        return bloque + QStringLiteral(") as begin ") + cuerpo + QStringLiteral("end");
    }
    static constexpr int kLineasRuteroPorBloque = 40;

    // The rows of the bulk load still waiting for a full block, one by one; so the headers.
    void vacie()
    {
        for (qsizetype i = 0; i < pendientes_.size(); i += kColumnasFila) {
            grabe_->bindAll(pendientes_.mid(i, kColumnasFila));
            grabe_->execute(tr_.get());
        }
        pendientes_.clear();
        for (qsizetype i = 0; i < encabezadosPendientes_.size(); i += kColumnasEncabezado) {
            encabezado_->bindAll(encabezadosPendientes_.mid(i, kColumnasEncabezado));
            encabezado_->execute(tr_.get());
        }
        encabezadosPendientes_.clear();
        for (qsizetype i = 0; i < ventasPendientes_.size(); i += kColumnasVenta) {
            venta_->bindAll(ventasPendientes_.mid(i, kColumnasVenta));
            venta_->execute(tr_.get());
        }
        ventasPendientes_.clear();
    }

    // A statement that writes `n` sales headers, each an invoice, a remission or a return, as the
    // billing module registers them: their triggers write what a registered document writes (the
    // receivable row of an invoice on credit and of a return, the insert audit row), but for the
    // owner's bulk load, which writes the receivable rows at its end (asiente_cartera) and no audit.
    static QString bloqueVentas(int n)
    {
        QString bloque = QStringLiteral("execute block (");
        QString cuerpo;
        for (int i = 0; i < n; ++i) {
            bloque += QStringLiteral("%1t%2 integer = ?, i%2 integer = ?, p%2 varchar(4) = ?, n%2 varchar(6) = ?, f%2 date = ?, "
                                     "v%2 date = ?, b%2 char(2) = ?, nit%2 varchar(20) = ?, nom%2 varchar(60) = ?, l%2 integer = ?, "
                                     "iva%2 numeric(15,2) = ?, tot%2 numeric(15,2) = ?, a%2 char(1) = ?, r%2 integer = ?, "
                                     "ref%2 varchar(30) = ?")
                          .arg(i ? QStringLiteral(", ") : QString())
                          .arg(i);
            cuerpo += QStringLiteral(
                          "if (:t%1 = 31) then insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, FACT_DIASCR, "
                          "BODE_COD, TERC_NIT, FACT_SUCURSAL, FACT_NOMCLIENTE, LIPR_COD, FACT_IVAMONTO, FACT_TOTAL, FACT_ANULADO, FACT_USUARIO) "
                          "values (:i%1, :p%1, :n%1, :f%1, :v%1, 30, :b%1, :nit%1, (select min(s.CLCU_COD) from CLIENTE_SUCURSALES s "
                          "where s.TERC_NIT = :nit%1), :nom%1, :l%1, :iva%1, :tot%1, :a%1, 'ADMIN'); "
                          "else if (:t%1 = 32) then insert into REMISIONES_VENTA (REVT_ID, PREF_PRE, REVT_NUMERO, REVT_FECHA, BODE_COD, "
                          "TERC_NIT, REVT_NOMTERC, LIPR_COD, REVT_IVAMONTO, REVT_TOTAL, REVT_ANULADO, REVT_USUARIO) values (:i%1, :p%1, "
                          ":n%1, :f%1, :b%1, :nit%1, :nom%1, :l%1, :iva%1, :tot%1, :a%1, 'ADMIN'); "
                          "else insert into DEVOLUCIONES_VENTAS (DEVT_ID, PREF_PRE, DEVT_NUMERO, DEVT_FECHA, BODE_COD, TERC_NIT, "
                          "DEVT_NOMTERC, DEVT_FACTID, DEVT_FACTURA, DEVT_IVAMONTO, DEVT_TOTAL, DEVT_ANULADO, DEVT_USUARIO) values "
                          "(:i%1, :p%1, :n%1, :f%1, :b%1, :nit%1, :nom%1, :r%1, :ref%1, :iva%1, :tot%1, :a%1, 'ADMIN'); ")
                          .arg(i);
        }
        return bloque + QStringLiteral(") as begin ") + cuerpo + QStringLiteral("end");
    }

    // The header of a sale whose rows were written (its lines in lineasVenta_), numbered in its kind's
    // prefix of the year, with the totals of its lines at the items' prices: value plus VAT, each
    // line's VAT to cents. A return names the invoice it returns. Answers its number.
    QString encabece_venta(int tipo, int id, const QDate &fecha, int bodega, const std::pair<QString, QString> *tercero,
                           bool anulado, int factura = 0, const QString &referencia = {})
    {
        int &ultimo = numeros_[{tipo, fecha.year()}];
        ++ultimo;
        const QString numero = QStringLiteral("%1").arg(ultimo, 6, 10, QLatin1Char('0'));
        Decimal valor, iva;
        for (const LineaVenta &l : lineasVenta_) {
            const Articulo &a = articulos_[size_t(l.articulo)];
            const Decimal s = (Decimal(l.cantidad) * a.precio).roundTo(2);
            valor += s;
            iva += (s * a.iva / Decimal(100)).roundTo(2);
        }
        ventasPendientes_.append({tipo, id, prefijo(fecha.year()), numero, fecha, fecha.addDays(30), bodegas_[bodega],
                                  tercero ? QVariant(tercero->first) : QVariant(), tercero ? QVariant(tercero->second) : QVariant(),
                                  listas_.isEmpty() ? QVariant() : QVariant(listas_.first()), dec(iva), dec(valor + iva),
                                  QString(anulado ? QStringLiteral("S") : QStringLiteral("N")),
                                  factura > 0 ? QVariant(factura) : QVariant(), referencia.isEmpty() ? QVariant() : QVariant(referencia)});
        if (ventasPendientes_.size() == kEncabezadosPorBloque * kColumnasVenta) {
            ventas_->bindAll(ventasPendientes_);
            ventas_->execute(tr_.get());
            ventasPendientes_.clear();
        }
        return numero;
    }

    // A customer's return of part of an invoice, on the day it comes back: each line back into the
    // invoice's warehouse (and lot) at the item's average, then its header.
    void devuelva(const Devolucion &dv, const QDate &fecha, int id)
    {
        lineasVenta_.clear();
        antesDocumento_.clear();
        nitDocumento_ = dv.tercero ? dv.tercero->first : QString();
        int item = 0;
        for (const auto &[ia, cant, lote] : dv.lineas) {
            ++item;
            const quint64 k = Existencias::clave(ia, dv.bodega);
            ex_.cantidad[k] += cant;
            if (!lote.isEmpty()) {
                auto &cola = ex_.lotes[k];
                auto l = std::find_if(cola.begin(), cola.end(), [&](const Lote &x) { return x.codigo == lote; });
                if (l != cola.end())
                    l->cantidad += cant;
                else
                    cola.push_front({lote, cant});
            }
            grabe(33, id, item, articulos_[size_t(ia)], bodegas_[dv.bodega], lote, QDate(), fecha, cant, QVariant(), "P");
            lineasVenta_.push_back({item, ia, cant});
        }
        encabece_venta(33, id, fecha, dv.bodega, dv.tercero, false, dv.factura, dv.referencia);
        lineasVenta_.clear();
        nitDocumento_.clear();
    }

    const std::pair<QString, QString> *proveedor(int id) const
    {
        return proveedores_.empty() ? nullptr : &proveedores_[size_t(id) % proveedores_.size()];
    }
    const std::pair<QString, QString> *cliente(int id) const
    {
        return clientes_.empty() ? nullptr : &clientes_[(size_t(id) * 31) % clientes_.size()];
    }
    static QString prefijo(int anio) { return QStringLiteral("G%1").arg(anio % 100, 2, 10, QLatin1Char('0')); }

    // A statement that writes `n` document headers, each of any of the four kinds.
    static QString bloqueEncabezados(int n)
    {
        QString bloque = QStringLiteral("execute block (");
        QString cuerpo;
        for (int i = 0; i < n; ++i) {
            bloque += QStringLiteral("%1t%2 integer = ?, i%2 integer = ?, p%2 varchar(4) = ?, n%2 varchar(6) = ?, f%2 date = ?, "
                                     "b%2 char(2) = ?, d%2 char(2) = ?, nit%2 varchar(20) = ?, nom%2 varchar(60) = ?, a%2 char(1) = ?, "
                                     "c%2 varchar(60) = ?")
                          .arg(i ? QStringLiteral(", ") : QString())
                          .arg(i);
            cuerpo += QStringLiteral(
                          "if (:t%1 = 11) then insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_CONC, "
                          "TERC_NIT, ENTR_NOMTERC, ENTR_ANULADO, ENTR_USUARIO) values (:i%1, :p%1, :b%1, :n%1, :f%1, :c%1, :nit%1, "
                          ":nom%1, :a%1, 'ADMIN'); "
                          "else if (:t%1 = 12) then insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, "
                          "SALI_CONC, TERC_NIT, SALI_NOMTERC, SALI_ANULADO, SALI_USUARIO) values (:i%1, :p%1, :b%1, :n%1, :f%1, "
                          ":c%1, :nit%1, :nom%1, :a%1, 'ADMIN'); "
                          "else if (:t%1 = 13) then insert into TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, "
                          "TRAN_BODDES, TRAN_CONC, TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (:i%1, :p%1, :n%1, :f%1, "
                          ":b%1, :d%1, :c%1, 'S', :a%1, 'ADMIN'); "
                          "else insert into AJUSTES (AJUS_ID, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                          "AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_USUARIO) values (:i%1, :p%1, :b%1, :n%1, :f%1, :c%1, 'N', :a%1, "
                          "'ADMIN'); ")
                          .arg(i);
        }
        return bloque + QStringLiteral(") as begin ") + cuerpo + QStringLiteral("end");
    }

    // The header of a document whose rows were written: numbered in its kind's prefix of the year.
    void encabece(int tipo, int id, const QDate &fecha, int bodega, int destino, const std::pair<QString, QString> *tercero,
                  bool anulado)
    {
        int &numero = numeros_[{tipo, fecha.year()}];
        ++numero;
        const DocumentoGenerado &d = kDocumentos[tipo - 11];
        const QString concepto = QString::fromLatin1(d.conceptos[size_t(id) % std::size(d.conceptos)]);
        encabezadosPendientes_.append({tipo, id, prefijo(fecha.year()), QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')),
                                       fecha, bodegas_[bodega], destino >= 0 ? QVariant(bodegas_[destino]) : QVariant(),
                                       tercero ? QVariant(tercero->first) : QVariant(), tercero ? QVariant(tercero->second) : QVariant(),
                                       QString(anulado ? QStringLiteral("S") : QStringLiteral("N")), concepto});
        if (encabezadosPendientes_.size() == kEncabezadosPorBloque * kColumnasEncabezado) {
            encabezados_->bindAll(encabezadosPendientes_);
            encabezados_->execute(tr_.get());
            encabezadosPendientes_.clear();
        }
    }

    void nuevaTransaccion()
    {
        tr_ = std::make_unique<db::Transaction>(conn_);
        if (marque_)
            marque_->execute(tr_.get());
    }

    db::Connection &conn_;
    OpcionesGenerador op_;
    ProgresoGenerador progreso_;
    std::mt19937_64 rng_;
    QDate desde_, hasta_;
    std::vector<Grupo> grupos_;
    std::vector<std::pair<QString, QString>> marcas_;
    QList<int> tarifas_, listas_;
    QList<Decimal> porcentajes_;   // each VAT rate's percentage, in the order of tarifas_
    QStringList bodegas_;
    std::vector<double> pesoBodega_;
    std::discrete_distribution<int> elijaBodega_;
    std::vector<Articulo> articulos_;
    // The cost state of each item as the ledger values it (bulk load), and the states of the items
    // the current document touched, as they were before it (an annulled document leaves them so).
    struct Costeo {
        Decimal cant, valor, promedio;
    };
    std::vector<Costeo> costeo_;
    std::vector<std::pair<Costeo *, Costeo>> antesDocumento_;
    std::discrete_distribution<int> elijaArticulo_;
    Existencias ex_;
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<db::Statement> grabe_, varias_, anule_, lote_, marque_, encabezados_, encabezado_;
    std::vector<std::pair<QString, QString>> proveedores_, clientes_;   // (NIT, name)
    QString nitDocumento_;                    // the third party of the document being written
    std::map<std::pair<int, int>, int> numeros_;   // (kind, year) -> last number given
    QVariantList encabezadosPendientes_;      // headers waiting for a block, kColumnasEncabezado each
    static constexpr int kColumnasEncabezado = 11;
    static constexpr int kEncabezadosPorBloque = 10;
    static constexpr int kColumnasFila = 14;
    static constexpr int kFilasPorBloque = 25;
    QVariantList pendientes_;   // values of the rows waiting for a block, kColumnasFila each
    int enLote_ = 0;
    int primerId_[kClases] = {1, 1, 1, 1, 1, 1, 1};   // each kind's first generated id
    // The sales' own draws (which kind a document that leaves to a customer is, its customer, its
    // return), apart from the history's.
    std::mt19937_64 rngVentas_;
    std::vector<LineaVenta> lineasVenta_;     // the lines of the sale being written
    std::multimap<QDate, Devolucion> devoluciones_;   // by the day they come back
    std::unique_ptr<db::Statement> ventas_, venta_;
    QVariantList ventasPendientes_;           // sales headers waiting for a block, kColumnasVenta each
    static constexpr int kColumnasVenta = 15;
    // An adjustment's line: the stock its count found (antes) and the count.
    struct LineaAjuste {
        int id, item;
        QString arti, bode, lote;
        qint64 antes, cuenta;
    };
    std::vector<LineaAjuste> lineasAjuste_;
    ResumenGenerador resumen_;
};

// The column of a table as a declaration for a scratch copy of it (name and type, nothing else).
QString declaracionColumna(const db::Row &r)
{
    const QString nombre = r.text(0).trimmed();
    const int tipo = r.value(1).toInt(), escala = -r.value(2).toInt(), precision = r.value(3).toInt();
    const int caracteres = r.value(4).toInt();
    auto numero = [&](const char *entero, int digitos) {
        return escala > 0 ? QStringLiteral("numeric(%1,%2)").arg(precision > 0 ? precision : digitos).arg(escala)
                          : QString::fromLatin1(entero);
    };
    QString t;
    switch (tipo) {
    case 7: t = numero("smallint", 4); break;
    case 8: t = numero("integer", 9); break;
    case 16: t = numero("bigint", 18); break;
    case 10: t = QStringLiteral("float"); break;
    case 27: t = QStringLiteral("double precision"); break;
    case 12: t = QStringLiteral("date"); break;
    case 13: t = QStringLiteral("time"); break;
    case 35: t = QStringLiteral("timestamp"); break;
    case 14: t = QStringLiteral("char(%1)").arg(caracteres); break;
    case 37: t = QStringLiteral("varchar(%1)").arg(caracteres); break;
    default: throw std::runtime_error("column of an unexpected type in a balance table: " + nombre.toStdString());
    }
    return nombre + QLatin1Char(' ') + t;
}

}  // namespace

void ordeneComoGrabacion(db::Connection &conn, const ProgresoGenerador &progreso)
{
    // Each table with the order its rows would have been written in by daily posting. A balance row is
    // written when its item (warehouse, lot) first moves, and every item of a generated company first
    // moves at a random point of its first weeks: a fixed random order (a hash of the key). Closing rows
    // are written by the month closing, once a month has ended, item after item (CIERRE_MESES): by
    // month, and within the month in key order. The engine's HASH keeps the order of codes that differ
    // in their last characters only, so its value is scrambled (brought under a prime, then two
    // multiplications modulo primes) before it orders.
    auto mezcla = [](const char *clave) {
        return QStringLiteral("mod(mod(mod(hash(%1), 1000003) * 40503, 1000003) * 69069 + 12345, 999983), hash(%1)").arg(QLatin1String(clave));
    };
    struct Tabla {
        const char *nombre;
        QString orden;
    };
    const Tabla tablas[] = {
        {"SALDOS_ARTICULO", mezcla("ARTI_COD")},
        {"SALDOS_BODEGA", mezcla("ARTI_COD || '|' || BODE_COD")},
        {"SALDOS_LOTE", mezcla("ARTI_COD || '|' || BODE_COD || '|' || LOTE_NRO")},
        {"SALDOS_PERIODO", QStringLiteral("SAPE_MES, ARTI_COD, BODE_COD, LOTE_NRO")},
        {"COSTOS_ARTICULO", QStringLiteral("COST_FECHA, ARTI_COD")},
    };
    QElapsedTimer reloj;
    reloj.start();
    for (const Tabla &t : tablas) {
        const QString tabla = QString::fromLatin1(t.nombre);
        const QList<db::Row> columnas = conn.select(
            QStringLiteral("select rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_SCALE, 0), coalesce(f.RDB$FIELD_PRECISION, 0), "
                           "coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                           "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = ? order by rf.RDB$FIELD_POSITION"),
            {tabla});
        if (columnas.isEmpty())
            continue;
        QStringList declaraciones, nombres;
        for (const db::Row &c : columnas) {
            declaraciones << declaracionColumna(c);
            nombres << c.text(0).trimmed();
        }
        const QString lista = nombres.join(QStringLiteral(", "));
        conn.executeImmediate(QStringLiteral("recreate table ORDEN_GRABACION (") + declaraciones.join(QStringLiteral(", ")) +
                              QStringLiteral(", ORDEN_FILA bigint)"));
        // The copy numbers the rows in their new order; the table is emptied, its old versions cleared
        // (a full read collects them) so that the rows go back into the pages in that order.
        conn.execute(QStringLiteral("insert into ORDEN_GRABACION (") + lista + QStringLiteral(", ORDEN_FILA) select ") + lista +
                     QStringLiteral(", row_number() over (order by ") + t.orden + QStringLiteral(") from ") +
                     tabla);
        conn.execute(QStringLiteral("delete from ") + tabla);
        conn.selectValue(QStringLiteral("select count(*) from ") + tabla);
        conn.execute(QStringLiteral("insert into ") + tabla + QStringLiteral(" (") + lista + QStringLiteral(") select ") + lista +
                     QStringLiteral(" from ORDEN_GRABACION order by ORDEN_FILA"));
        conn.executeImmediate(QStringLiteral("drop table ORDEN_GRABACION"));
        if (progreso)
            progreso(QStringLiteral("  %1 en orden de grabacion (%2 s)").arg(tabla).arg(reloj.elapsed() / 1000.0, 0, 'f', 0));
    }
}

ResumenGenerador genereEnBase(db::Connection &conn, const OpcionesGenerador &opciones, const ProgresoGenerador &progreso)
{
    return Generador(conn, opciones, progreso).genere();
}

// The owner's attachment of a load: no wait for the disk at every page write, and a large cache.
static void comoCarga(db::ConnectionParams &p, const QString &path)
{
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    p.forcedWrites = false;
    p.pageBuffers = 50000;
}

ResumenGenerador genereEmpresa(const QString &location, const OpcionesGenerador &opciones, const ProgresoGenerador &progreso)
{
    if (progreso)
        progreso(QStringLiteral("creando %1").arg(location));
    // The demo's own documents are dated back from the last day too, so nothing lies after it.
    db::createLocation(location, opciones.compania, true, QStringLiteral("SYSDBA"), opciones.hasta);
    QString path = db::DatabaseLocation{location}.companyPath(opciones.compania);
    // No wait for the disk at every page while loading, and a large cache; at the end, writes that
    // wait for the disk again, as the program runs the company. The database keeps no cache of its
    // own: each later attachment asks for the one it needs.
    QElapsedTimer reloj;
    reloj.start();
    ResumenGenerador r;
    {
        db::Connection conn(QStringLiteral("generador"));
        comoCarga(conn.params(), path);
        conn.open();
        r = genereEnBase(conn, opciones, progreso);
        conn.close();
    }
    {
        // Building the balances at the end of the load changed their rows once: the old versions go
        // now, while the writes still do not wait, instead of under the first users' reads.
        db::Connection barrido(QStringLiteral("generador"));
        comoCarga(barrido.params(), path);
        barrido.params().sweep = true;
        barrido.open();
        barrido.close();
    }
    db::Connection fin(QStringLiteral("generador"));
    fin.params().database = path;
    fin.params().user = QStringLiteral("SYSDBA");
    fin.params().forcedWrites = true;
    fin.params().storedPageBuffers = 0;
    fin.open();
    fin.close();
    r.segundos = reloj.elapsed() / 1000.0;
    return r;
}

void ordeneEmpresaComoGrabacion(const QString &location, const QString &compania, const ProgresoGenerador &progreso)
{
    const QString path = db::DatabaseLocation{location}.companyPath(compania);
    {
        db::Connection conn(QStringLiteral("generador"));
        comoCarga(conn.params(), path);
        conn.open();
        ordeneComoGrabacion(conn, progreso);
        conn.close();
    }
    db::Connection fin(QStringLiteral("generador"));
    fin.params().database = path;
    fin.params().user = QStringLiteral("SYSDBA");
    fin.params().forcedWrites = true;
    fin.params().sweep = true;
    fin.open();
    fin.close();
}
