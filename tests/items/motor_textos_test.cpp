// What a clerk reads when the database refuses a save made on a screen: the program's Spanish words
// in the dialog and on the status line, never the engine's English, which the error log keeps whole.
// Each refusal is made for real by the engine through the warehouse screen, typed with keys.

#include "catalogos.h"

#include "items/bodega.h"

#include <QFile>

#include <functional>

namespace motor_textos_test {

using catalogos_pruebas::CatalogosTest;

class MotorTextosTest : public CatalogosTest {
protected:
    QString bitacora() const { return loc.errorLog(); }
};

// Words of the engine's English that must never reach the clerk.
const char *const kIngles[] = {"violation", "constraint", "validation error", "Operation violates", "lock conflict",
                               "multiple rows", "singleton", "PRIMARY", "UNIQUE", "isc", "Dynamic SQL"};

TEST_F(MotorTextosTest, ARefusedSaveIsToldInSpanishAndTheEngineTextGoesToTheLogOnly)
{
    const struct {
        const char *que;
        const char *preparacion;   // what the owner sets up on the database first (empty: nothing)
        const char *codigo;        // the new warehouse's code and name
        const char *nombre;
        QString texto;             // what the dialog and the status line say
        const char *del_motor;     // what the log keeps of the engine's own text
    } casos[] = {
        {"a code another warehouse has", "", "02", "OTRA", QStringLiteral("Ya existe el registro en la tabla Bodega"),
         "PRIMARY"},
        {"a value a rule of the database refuses",
         "alter table BODEGA add constraint CK_BODEGA_PRUEBA check (BODE_NOM <> 'PROHIBIDA')", "21", "PROHIBIDA",
         QStringLiteral("Un valor no cumple una regla de la base de datos: revise los datos e intente de nuevo."),
         "CK_BODEGA_PRUEBA"},
        {"an engine error the program has no words for: its code only",
         "create trigger BODEGA_PRUEBA for BODEGA before insert as begin "
         "new.BODE_NOM = (select BODE_NOM from BODEGA); end",
         "22", "VARIAS", QStringLiteral("Se presento el siguiente error: error de la base de datos número 335544652."),
         "multiple rows"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        if (*c.preparacion)
            exec(QString::fromLatin1(c.preparacion));
        QFile::remove(loc.installFolder() + QStringLiteral("/ERRORES.TXT"));
        dialogs.clear();
        TFBodega *w = abra<TFBodega>();
        fila_nueva(w->DgBodegas);
        escriba(w->DgBodegas, w->CBodega->currentRow(), QStringLiteral("BODE_COD"), QString::fromLatin1(c.codigo));
        escriba(w->DgBodegas, w->CBodega->currentRow(), QStringLiteral("BODE_NOM"), QString::fromLatin1(c.nombre));
        tecla(Qt::Key_F2);
        EXPECT_EQ(errors(), QStringList{c.texto});
        EXPECT_EQ(warning(), c.texto);
        for (const char *ingles : kIngles) {
            EXPECT_FALSE(errors().join(u' ').contains(QLatin1String(ingles), Qt::CaseInsensitive)) << ingles;
            EXPECT_FALSE(warning().contains(QLatin1String(ingles), Qt::CaseInsensitive)) << ingles;
        }
        EXPECT_TRUE(bitacora().contains(QLatin1String(c.del_motor))) << bitacora().toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from BODEGA where BODE_NOM = ?"), {QString::fromLatin1(c.nombre)}),
                  0);
        w->cancele();
    }
}

}  // namespace motor_textos_test
