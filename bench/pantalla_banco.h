#pragma once
// What the benchmarks that drive the program's screens on the large company share: the main of such a
// program (offscreen, the embedded engine, a widgets application), the program's data module signed in
// as the clerk the benchmarks are, the owner's attachment, the configuration an administrator leaves,
// a box typed into and left, and a product's bill of materials over the catalogue.

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "shell/dm.h"
#include "support/location.h"
#include "veredicto.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

namespace pantalla_banco {

// The main of a benchmark that drives screens: offscreen, the embedded engine, a widgets application,
// settings of its own, the benchmarks the command line asks for; then `final` (the summary, letting go
// of what the benchmarks kept) while the application still runs.
inline int principal(int argc, char **argv, const std::function<void()> &final = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::useEmbeddedEngine();
    QApplication app(argc, argv);
    isolateSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (final)
        final();
    return veredicto::estado();
}

// The program's data module on the company `base` as the benchmarks' clerk: ADMIN, an administrator,
// in the stock module, the company's configuration read.
inline void entre(Tfdm &dm, const QString &base)
{
    dm.usuario_actual = QStringLiteral("ADMIN");
    dm.modulo_actual = QStringLiteral("INVENTARIO");
    dm.usuario_administrador = true;
    dm.prepare_conexion(dm.Velquor, base, QStringLiteral("ADMIN"), QStringLiteral("x"));
    dm.Velquor.open();
    dm.cargue_configuracion();
}

// `c` attached to `base` as its owner.
inline void abra_dueno(db::Connection &c, const QString &base)
{
    c.params().database = base;
    c.params().user = QStringLiteral("SYSDBA");
    c.open();
}

// Properties of the configuration's `categoria` (module INVENTARIO) set as an administrator sets them.
inline void configure(db::Connection &c, const char *categoria, std::initializer_list<std::pair<const char *, const char *>> valores)
{
    for (const auto &[propiedad, valor] : valores)
        c.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                 "values ('INVENTARIO', ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"),
                  {QString::fromLatin1(categoria), QString::fromLatin1(propiedad), QString::fromLatin1(valor)});
}

// `texto` typed into `caja` over what it held, and the box left with Enter.
inline void teclee(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
    QApplication::processEvents();
}

// --- a product's bill of materials -----------------------------------------------------------------

struct Composicion {
    QStringList componentes, unidades;   // each row's item and its base unit
    QList<int> cantidades;               // ARPR_CANT of each row
};

// `filas` rows of active items kept by warehouse taken at an even step over the whole catalogue (fewer
// only on a company that has fewer), 1 to 3 of their base unit.
inline Composicion composicion(db::Connection &c, int filas)
{
    QStringList todos, unidades;
    for (const db::Row &r : c.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD from ARTICULO where ARTI_EXIST = 'B' and "
                                                    "ARTI_COD starting with 'G' and ESAR_COD <> 'I' order by ARTI_COD"))) {
        todos << r.text(0).trimmed();
        unidades << r.text(1).trimmed();
    }
    Composicion k;
    const qsizetype paso = std::max<qsizetype>(1, todos.size() / filas);
    for (qsizetype i = 0; i < filas && i * paso < todos.size(); ++i) {
        k.componentes << todos[i * paso];
        k.unidades << unidades[i * paso];
        k.cantidades << int(1 + i % 3);
    }
    return k;
}

// The product, an item kept by warehouse described `descripcion`, made like `modelo` (its unit, family,
// group and VAT rate) when it is not there. True when it was made now.
inline bool cree_producto(db::Connection &c, const QString &producto, const QString &descripcion, const QString &modelo)
{
    if (!c.selectOne(QStringLiteral("select first 1 1 from ARTICULO where ARTI_COD = ?"), {producto}).isEmpty())
        return false;
    c.execute(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, ARTI_EXIST) "
                             "select ?, ?, ARTI_UNIDAD, FAIN_COD, GRIN_COD, TAIV_COD, 'B' from ARTICULO where ARTI_COD = ?"),
              {producto, descripcion, modelo});
    return true;
}

// The product's bill written again, in one transaction (rows by quantity, no percentage).
inline void escriba_composicion(db::Connection &c, const QString &producto, const Composicion &k)
{
    db::Transaction tr(c);
    db::Statement borre(tr, QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = ?"));
    borre.bindAll({producto});
    borre.execute();
    db::Statement s(tr, QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, "
                                       "ARPR_UNIDAD, ARPR_PORC) values (?, ?, ?, ?, ?, ?, null)"));
    for (int i = 0; i < k.componentes.size(); ++i) {
        s.bindAll({producto, i + 1, k.componentes[i], k.componentes[i], k.cantidades[i], k.unidades[i]});
        s.execute();
    }
    tr.commit();
}

}  // namespace pantalla_banco
