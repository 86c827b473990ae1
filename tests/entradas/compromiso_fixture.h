#pragma once

// What the tests of the documents that set stock aside without moving it (reservations, inventory
// orders) stand on: the demo company with the data modules, the stock policy as an administrator
// leaves it, a family of three items of their own with stock in the main warehouse written through the
// ledger procedure, and a search screen opened as the user does.

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "stock/pantallas_inventario.h"
#include "support/pantalla_usuario.h"

#include <QApplication>
#include <QDate>
#include <QList>
#include <QString>

namespace entrada_fixture {

class CompromisoTest : public DocumentoTest {
protected:
    // The stock policy both kinds of document are tested under, with the document's own settings
    // (`propias`) written with it; no inventory closing; the screens registered.
    void prepare(const QList<Config> &propias)
    {
        QList<Config> valores{{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                              {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                              {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                              {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                              {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                              {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                              {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                              {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                              {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}};
        valores += propias;
        setConfigs(valores);
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
    }

    // The test's own family `familia` (group 001): <familia>1 with 10 in warehouse 01 (entry id `id` + 1),
    // <familia>2 with 100 in 01 (entry id `id` + 2) and a unit CAJ of 12, <familia>3 never stocked.
    struct Familia {
        const char *codigo;
        const char *nombre;
        const char *descripciones[3];
        int id;
    };
    void articulos(const Familia &f)
    {
        const QString fam = QString::fromLatin1(f.codigo);
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values (?, ?)"), {fam, QString::fromLatin1(f.nombre)});
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values (?, '001', 'PRUEBAS')"), {fam});
        for (int i = 0; i < 3; ++i) {
            const QString des = QString::fromLatin1(f.descripciones[i]);
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', ?, '001', 'A', 'B', 'N', 0)"),
                 {fam + QString::number(i + 1), des, des.left(20), fam});
        }
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values (?, 'CAJ', 12, 12, 'N')"),
             {fam + QStringLiteral("2")});
        const QDate d = db::Clock::today().addDays(-10);
        const QByteArray uno = (fam + QStringLiteral("1")).toLatin1(), dos = (fam + QStringLiteral("2")).toLatin1();
        grabe(14, f.id + 1, uno.constData(), "01", d, "10", "100");
        grabe(14, f.id + 2, dos.constData(), "01", d, "100", "5");
    }

    // One stock effect through the ledger procedure, in its own transaction (base units).
    void grabe(int tipo, int id, const char *arti, const char *bode, const QDate &fecha, const char *cantidad, const char *costo)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, null, null, null, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), QString::fromLatin1(bode), fecha, QVariant::fromValue(dec(cantidad)),
                   QVariant::fromValue(dec(costo))});
        s.execute(&tr);
        tr.commit();
    }

    // A search screen (or any screen without the document's closing state), shown as the active window.
    template <typename T>
    T *abra_lista()
    {
        auto *w = ui::ScreenBase::create<T>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
};

}  // namespace entrada_fixture
