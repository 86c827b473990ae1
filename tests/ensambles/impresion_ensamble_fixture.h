#pragma once

// What the assembly print tests stand on: the demo company with the inventory data module, the print
// screen registered as the program registers it, and helpers that store assemblies as the assembly
// screen does (the header incomplete, its lines, then the header complete, which takes it to the stock
// ledger), post them in both books and annul them.

#include "print/fixture.h"

#include "assembly/imprensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include "platform/db/decimal.h"
#include "platform/db/database.h"
#include "support/transaccion.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace impresion_ensamble {

inline QVariant decimal(const char *texto)
{
    return texto ? QVariant::fromValue(dec(texto)) : QVariant();
}

inline QVariant texto(const char *t)
{
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// One component line as the assembly screen stores it.
struct Componente {
    const char *articulo;
    const char *cant;
    const char *costo;
    const char *total;
    const char *peso = "0";
    const char *codbar = nullptr;   // ESDE_CODBAR (the code as typed; the item code when empty)
    const char *desc = nullptr;     // ESDE_DESC (the item's description when empty)
    const char *lote = nullptr;
    const char *bodega = "01";
    const char *unidad = "UND";
    const char *ivaporc = "0";
    const char *ivamonto = "0";
    const char *consumo = "0";
};

// The assembly's header: by default 10 units of 100105 made in warehouse 01 on 2026-12-10 by the
// operator, machine and shift the fixture stores, with the lines holding the whole quantities.
struct Encabezado {
    const char *producto = "100105";
    const char *cant = "10";
    const char *unidad = "UND";
    const char *factor = "1";
    const char *codbar = nullptr;   // ENSA_CODBAR
    const char *desc = nullptr;     // ENSA_DESC
    const char *lote = "LP-7";
    const char *bodega = "01";
    const char *concepto = "ENSAMBLE DE KITS DE ASEO";
    const char *refer = "OP-15";
    const char *retal = nullptr;    // ENSA_CODRETAL
    const char *cantretal = nullptr;
    const char *peso = "30";
    const char *totales = "S";
    const char *obs = nullptr;
    QVariant oper = 901, maquina = 902, turno = 903;
};

// The three lines most tests print: 2 units of 100101 at 8000 typed by bar code (16000, 1 kg), 3 of
// 100103 at 5000 with a description of their own (15000, 0.75 kg), 4 of 100104 at 1500 (6000) from
// warehouse 02 with VAT 19 % (1140) and a consumption tax of 60.
inline const QList<Componente> &tres_componentes()
{
    static const QList<Componente> c = {
        {"100101", "2", "8000", "16000", "1", "7702001000014"},
        {"100103", "3", "5000", "15000", "0.75", nullptr, "DETERGENTE LIMON A GRANEL"},
        {"100104", "4", "1500", "6000", "0", nullptr, nullptr, nullptr, "02", "UND", "19", "1140", "60"},
    };
    return c;
}

class ImpresionEnsambleTest : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ensambles();
        // Who makes the test's assemblies.
        dm.Velquor.execute(QStringLiteral("update or insert into ENSAMBLE_OPERARIO (ENOP_ID, ENOP_NOMBRE) values (901, 'MARTA LUCIA OSPINA')"));
        dm.Velquor.execute(QStringLiteral("update or insert into ENSAMBLE_MAQUINA (ENMA_ID, ENMA_NOMBRE) values (902, 'EMPACADORA HORIZONTAL 2')"));
        dm.Velquor.execute(QStringLiteral("update or insert into ENSAMBLE_TURNO (ENSA_TURNO, ENSA_NOMBRE) values (903, 'TURNO DE LA MAÑANA')"));
    }

    // Stores a registered, complete assembly with id `id` as the assembly screen saves it, in one
    // transaction: the header incomplete, its lines, then the header complete (which takes it to the
    // stock ledger).
    void ensamble(int id, const QString &pref, const QString &numero, const QList<Componente> &componentes,
                  const Encabezado &e = {})
    {
        db::Transaction tr(dm.Velquor);
        ejecute(tr, 
            QStringLiteral("insert into ENSAMBLES (ENSA_ID, TIDO_COD, PREF_PRE, BODE_COD, ENSA_NUMERO, ENSA_FECHA, ENSA_CONC, "
                           "ENSA_REFER, ENSA_CANT, ENSA_UNIDAD, ENSA_FACTOR, ENSA_ANULADO, ENSA_DESC, ENSA_CODBAR, ENSA_LOTE, "
                           "ARTI_COD, ENSA_OBS, NUMOK, ENSA_USUARIO, ENSA_COSTO, ENSA_CODRETAL, ENSA_CANTRETAL, ENSA_OPER, "
                           "ENSA_MAQUINA, ENSA_PESO, ENSA_BODRETAL, ENSA_TURNO, ENSA_TOTALES) "
                           "values (?, 15, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, 'N', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, pref, QString::fromLatin1(e.bodega), numero, QDate(2026, 12, 10), texto(e.concepto), texto(e.refer),
             decimal(e.cant), texto(e.unidad), decimal(e.factor), texto(e.desc), texto(e.codbar), texto(e.lote),
             texto(e.producto), texto(e.obs), dm.usuario_actual, texto(e.retal), decimal(e.cantretal), e.oper, e.maquina,
             decimal(e.peso), texto(e.bodega), e.turno, texto(e.totales)});
        int item = 0;
        for (const Componente &c : componentes)
            ejecute(tr, 
                QStringLiteral("insert into ENSAMBLES_DETALLE (ENSA_ID, ESDE_ITEM, ARTI_COD, BODE_COD, ESDE_CANT, ESDE_UNIDAD, "
                               "ESDE_COSTO, ESDE_LOTE, ESDE_FACTOR, ESDE_IVAPORC, ESDE_CONSUMO, ESDE_IVAMONTO, ESDE_CODBAR, "
                               "ESDE_ANULADO, ESDE_DESC, ESDE_TOTAL, ESDE_PESO) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 'N', ?, ?, ?)"),
                {id, ++item, texto(c.articulo), texto(c.bodega), decimal(c.cant), texto(c.unidad), decimal(c.costo),
                 texto(c.lote), decimal(c.ivaporc), decimal(c.consumo), decimal(c.ivamonto),
                 c.codbar ? texto(c.codbar) : texto(c.articulo), texto(c.desc), decimal(c.total), decimal(c.peso)});
        ejecute(tr, QStringLiteral("update ENSAMBLES set NUMOK = 'S' where ENSA_ID = ?"), {id});
        tr.commit();
    }

    // An assembly of `n` lines of demo items 100101, 100102... (line i: i units at 1000), so that each
    // line is an item of its own.
    void ensamble_de(int id, int n, const QString &pref = QStringLiteral("ITA"), Encabezado e = {})
    {
        static QList<QByteArray> textos;
        static const char *articulos[] = {"100101", "100102", "100103", "100104", "100106", "100107", "100108",
                                          "100109", "100201", "100202", "100203", "100204", "100205", "100206"};
        QList<Componente> lineas;
        for (int i = 1; i <= n; ++i) {
            textos << QByteArray::number(i) << QByteArray::number(i * 1000);
            const qsizetype k = textos.size() - 2;
            lineas << Componente{articulos[(i - 1) % 14], textos[k].constData(), "1000", textos[k + 1].constData()};
        }
        ensamble(id, pref, QStringLiteral("%1").arg(id, 6, 10, QChar(u'0')), lineas, e);
    }

    // The posting of an assembly in both books as the assembly's save runs it (interface 11, the demo's
    // for assemblies), and its voucher written. Answers the local voucher's id (0: nothing posted).
    int contabilice(int id)
    {
        int idc = 0;
        db::Transaction tr(dm.Velquor);
        {
            db::Statement s(tr, QStringLiteral("select ERROR, VER, IDC from CONTABIL_ENSAMBLE(?, 11)"));
            s.bindAll({id});
            s.execute();
            EXPECT_TRUE(s.fetch());
            const int error = s.value(0).toInt();
            EXPECT_EQ(error, 0);
            idc = s.value(2).toInt();
            s.closeCursor();
            if (error == 0 && idc != 0) {
                db::Statement n(tr, QStringLiteral("select ERROR from CONTABIL_ENSAMBLE_NIIF(?, 11, ?)"));
                n.bindAll({id, idc});
                n.execute();
                EXPECT_TRUE(n.fetch());
                EXPECT_EQ(n.value(0).toInt(), 0);
            }
        }
        tr.commit();
        if (idc != 0)
            dm.Velquor.execute(QStringLiteral("execute procedure CONTABILIZA_PENDIENTE ?"), {idc});
        return idc;
    }
    // The lines of the assembly's voucher as the print reads them.
    QList<db::Row> voucher(int id)
    {
        return dm.Velquor.select(QStringLiteral("select * from IMPR_CONTABILIZACION(15, ?)"), {id});
    }
    // Annuls an assembly as its search does: its flag (the voucher goes with it).
    void anule(int id)
    {
        dm.Velquor.execute(QStringLiteral("update ENSAMBLES set ENSA_ANULADO = 'S', ENSA_USUARIO = ? where ENSA_ID = ?"),
                           {dm.usuario_actual, id});
    }

    Impresion imprima(int id, Qt::Key tecla = Qt::Key_F2, bool pdf = true,
                      const std::function<void(Tfimprensamble *)> &antes = {})
    {
        return imprima_pantalla<Tfimprensamble>(QStringLiteral("Tfimprensamble"), fdmInv->id_ensamble, id, tecla, pdf, antes);
    }

    TfdmInv inv;
};

}  // namespace impresion_ensamble
