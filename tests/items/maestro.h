#pragma once

// What the tests of the item master cards (TFNuevoarti, TFEditararti) stand on: the item fixture,
// a family "01" with group "002" and sub-group "003" for the coding schemes, the companies 002 and
// 003 made from the demo company (its file copied) for the replication, stand-in screens for the
// item sub-tables (each records that it was opened and for which item), and the opening of a card
// as the active window.

#include "fixture.h"

#include "platform/ui/screenbase.h"
#include "shell/pantallas.h"
#include "support/replica_companias.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace maestro_prueba {

class MaestroTest : public ArticulosTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        ArticulosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('01', 'FERRETERIA')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('01', '002', 'TORNILLOS')"));
        exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZZB', 'ZZB ZETA BARRAS')"));
        exec(QStringLiteral("insert into MARCAS (MARC_COD, MARC_NOM) values ('ZZC', 'ZZC ZETA CAJAS')"));
        exec(QStringLiteral("insert into SUBGRUPO_INVENTARIO (FAIN_COD, GRIN_COD, SGIN_COD, SGIN_NOM) values ('01', '002', '003', 'ACERO')"));
        setConfigs({{"INVENTARIO", "ARTICULOS", "OBLIGAR UNIDADES ALTERNATIVAS AL GRABAR NUEVO ARTICULO", "NO"},
                    {"INVENTARIO", "ARTICULOS", "OBLIGAR CODIGOS DE BARRAS AL GRABAR NUEVO ARTICULO", "NO"},
                    {"INVENTARIO", "ARTICULOS", "OBLIGAR PRECIOS AL GRABAR NUEVO ARTICULO", "NO"},
                    {"INVENTARIO", "ARTICULOS", "PREGUNTAR PROVEEDOR AL CREAR ARTICULO", "NO"},
                    {"INVENTARIO", "ARTICULOS", "CODIFICAR CON NUMERACION CONSECUTIVA", "NO"},
                    {"INVENTARIO", "ARTICULOS", "NUMERO DE CARACTERES DEL CODIGO CONSECUTIVO AUTOMATICO", "3"},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"FACTURACION", "ARTICULOS", "PERMITIR GENERAR BONOS DE PAGO AL FACTURAR ARTICULOS SELECCIONADOS", "SI"},
                    {"FACTURACION", "ARTICULOS", "VALOR PREDETERMINADO DEL BONO DE PAGO FACTURADO", "5000"},
                    {"FACTURACION", "ARTICULOS", "USAR DESCRIPCION CORTA EN LUGAR DE LA ESTANDAR EN BUSQUEDA Y DOCUMENTOS DE VENTA",
                     "NO"}});
    }
    void TearDown() override
    {
        for (const QString &c : std::as_const(sustitutas_))
            RegistroPantallas::instancia().quitar(c);
        registrar_pantallas_articulos();
        dm.ConReplica.close();
        ArticulosTest::TearDown();
        suelte_secretos_replica();
    }

    // Item changes replicated, at once or not.
    void replicacion(const char *replicar, const char *cuando = "INMEDIATA")
    {
        setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", QString::fromLatin1(replicar)},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS",
                     QString::fromLatin1(cuando)}});
    }
    void compania(const char *codigo, const char *nombre, const QString &servidor)
    {
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values (?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nombre), servidor});
    }
    QVariant valueEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.value(loc.companyPath(cia), sql, params);
    }
    // The queue as "<letter><reference>@<company>", in the order it was written.
    QStringList cola()
    {
        QStringList t;
        for (const db::Row &r :
             admin.select(QStringLiteral("select RPAE_TIPO || ARTI_COD || '@' || RPAE_CIA from REPLICA_ARTICULO_ESTADO order by RPAE_ID")))
            t << r.text(0).trimmed();
        return t;
    }

    // A stand-in for the item screen `clase`: opening it records the class and the item handed over.
    void sustituya(const QString &clase)
    {
        sustitutas_ << clase;
        RegistroPantallas::instancia().registrar(clase, [this, clase](QWidget *) -> QWidget * {
            abiertas << clase + QStringLiteral(":") + dm.articulo_ficha;
            auto *w = new QWidget;
            w->setObjectName(clase);
            ventanas_ << w;
            return w;
        });
    }
    // The stand-ins are used (each the active window in turn, as the user works in it), then closed.
    void cierre_sustitutas()
    {
        for (QWidget *w : std::as_const(ventanas_))
            if (w && w->isVisible()) {
                QApplication::setActiveWindow(w);
                QApplication::processEvents();
            }
        for (QWidget *w : std::as_const(ventanas_))
            if (w)
                w->close();
        ventanas_.clear();
        QApplication::processEvents();
    }

    template <typename T>
    std::unique_ptr<T> abra()
    {
        std::unique_ptr<T> f(ui::ScreenBase::create<T>());
        EXPECT_TRUE(activate(f.get()));
        return f;
    }
    // Chooses in a list by typing the beginning of an entry, as a user does.
    static void elija(QComboBox *lista, const QString &texto)
    {
        lista->setFocus();
        QTest::keyClicks(lista, texto);
        QTest::qWait(450);   // the list's keyboard search forgets what was typed
    }

    QStringList abiertas;
    QTemporaryDir secretos;

private:
    QStringList sustitutas_;
    QList<QPointer<QWidget>> ventanas_;
};

}  // namespace maestro_prueba
