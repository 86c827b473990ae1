// Who saves the item catalogues: a user holding the screen's right (the database keeps the same right
// on the table); anyone else who opens the screen is refused at F2 before anything is written and
// keeps what was typed.

#include "catalogos.h"

#include "items/bodega.h"
#include "items/descuentos.h"
#include "items/grupinve.h"
#include "items/marcas.h"
#include "items/tarifiva.h"

#include <functional>

namespace derechos_catalogos_test {

using catalogos_pruebas::CatalogosTest;

// Runs the same scenario on five catalogue screens: a name is changed, F2 refuses it, the right is
// granted, and a second F2 on the same window saves it. The table of cases tells how to open each
// screen, which grid to type in, where its names are stored and which right it asks for. The
// fixture first takes every right from ADMIN, then derecho gives back one at a time, and each
// round ends by deleting it.
const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// campo is the column whose text is changed and clave the one that finds the row. rejilla casts
// the base pointer back to the screen's own class without a check at run time, so abra and rejilla
// of a case must name the same class.
struct Caso {
    const char *nombre;
    std::function<TPantallaMaestra *()> abra;
    std::function<ui::DataGrid *(TPantallaMaestra *)> rejilla;
    const char *tabla, *campo, *clave;
    const char *modulo;
    int opcion;
};

class DerechosCatalogosTest : public CatalogosTest {
protected:
    // The program's user, no longer an administrator, without any right of the inventory's catalogues.
    void sin_administrador()
    {
        // The administrator mark is held in the table and again in dm, so both are lowered;
        // otherwise the database and the program could disagree about the user.
        exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'"));
        dm.usuario_administrador = false;
    }
    // Matching on user, module and option makes a repeated call update the same row instead of
    // adding another.
    void derecho(const char *modulo, int opcion)
    {
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                            "values ('ADMIN', ?, ?, 'S') matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {QString::fromLatin1(modulo), opcion});
    }
};

TEST_F(DerechosCatalogosTest, ACatalogueIsSavedOnlyByAHolderOfItsScreensRight)
{
    const QList<Caso> casos = {
        {"familias", [this] { return static_cast<TPantallaMaestra *>(abra<TFGrupinve>()); },
         [](TPantallaMaestra *w) { return static_cast<TFGrupinve *>(w)->DgFamilias; }, "FAMILIA_INVENTARIO", "FAIN_NOM", "FAIN_COD",
         "INVENTARIO", 130},
        {"marcas", [this] { return static_cast<TPantallaMaestra *>(abra<TFMarcas>()); },
         [](TPantallaMaestra *w) { return static_cast<TFMarcas *>(w)->DgMarcas; }, "MARCAS", "MARC_NOM", "MARC_COD", "INVENTARIO", 131},
        {"bodegas", [this] { return static_cast<TPantallaMaestra *>(abra<TFBodega>()); },
         [](TPantallaMaestra *w) { return static_cast<TFBodega *>(w)->DgBodegas; }, "BODEGA", "BODE_NOM", "BODE_COD", "INVENTARIO", 132},
        {"tarifas", [this] { return static_cast<TPantallaMaestra *>(abra<Tftarifiva>()); },
         [](TPantallaMaestra *w) { return static_cast<Tftarifiva *>(w)->DgTarifas; }, "TARIFA_IVA", "TAIV_NOMBRE", "TAIV_COD",
         "INVENTARIO", 0},
        {"descuentos", [this] { return static_cast<TPantallaMaestra *>(abra<Tfdescuentos>()); },
         [](TPantallaMaestra *w) { return static_cast<Tfdescuentos *>(w)->DgDescuentos; }, "DESCUENTOS", "DCTO_NOMBRE", "DCTO_ID",
         "FACTURACION", 126},
    };
    sin_administrador();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString tabla = QString::fromLatin1(c.tabla), campo = QString::fromLatin1(c.campo);
        // Takes the lowest key of the table, so no case depends on a fixed code of the demo.
        const QVariant clave = value(QStringLiteral("select first 1 %1 from %2 order by %1").arg(QString::fromLatin1(c.clave), tabla));
        ASSERT_TRUE(clave.isValid()) << "the demo has a row";
        // Queries the table at each call, so the same lambda gives the name before the change,
        // after the refusal and after the save.
        auto nombre = [&] {
            return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(campo, tabla, QString::fromLatin1(c.clave)), {clave})
                .toString();
        };
        const QString antes = nombre();
        TPantallaMaestra *w = c.abra();
        ui::DataGrid *g = c.rejilla(w);
        // locate moves the data set to the key, and its current row is the one to type in. A key
        // that is not found gives -1, which stops the test on the next line.
        const int fila = g->dataSet()->locate(QString::fromLatin1(c.clave), clave) ? g->dataSet()->currentRow() : -1;
        ASSERT_GE(fila, 0);
        dialogs.clear();
        escriba(g, fila, campo, QStringLiteral("NOMBRE CAMBIADO"));
        tecla(Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{kSinAcceso});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(nombre(), antes);
        // The refusal leaves the two apart: the table has the old name and the grid the new one,
        // ready for the second F2.
        EXPECT_EQ(g->dataSet()->text(campo), QStringLiteral("NOMBRE CAMBIADO"));
        // Given the right, the same F2 saves what was typed.
        derecho(c.modulo, c.opcion);
        dialogs.clear();
        tecla(Qt::Key_F2);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
        EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(nombre(), QStringLiteral("NOMBRE CAMBIADO"));
        // Without this, the right of one screen would still be held when the next one is tried.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'"));
    }
}

}  // namespace derechos_catalogos_test
