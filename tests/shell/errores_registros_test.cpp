// What the main data module's error handler tells the user when a record set refuses a row: worded
// from the refusal's reason, with the fields by their display names, in the dialog and on the status
// line alike; the set's own (English) words go to the error log only. A screen's own check is shown
// as it said it.

#include "platform/db/clientdataset.h"
#include "support/empresa.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ErroresRegistrosTest : public CompanyTest {
protected:
    ErroresRegistrosTest()
    {
        administrador = false;
        conexion_admin = false;
    }

    // A record set of the main data module, handed to it as a screen hands its own.
    std::unique_ptr<db::ClientDataSet> conjunto(const QString &nombre, const QString &sql, const QString &tabla)
    {
        auto ds = std::make_unique<db::ClientDataSet>(dm.Velquor, nombre);
        ds->setCommandText(sql);
        ds->setUpdateTable(tabla);
        dm.ConfigurarDataSet(*ds);
        return ds;
    }
};

TEST_F(ErroresRegistrosTest, AnItemWithBarCodesIsNotDeletedBeforeThem)
{
    auto articulos = conjunto(QStringLiteral("CArticulo"),
                              QStringLiteral("select ARTI_COD, ARTI_DES from ARTICULO where ARTI_COD in ('100101', '100102') "
                                             "order by ARTI_COD"),
                              QStringLiteral("ARTICULO"));
    auto barras = conjunto(QStringLiteral("CBarras"),
                           QStringLiteral("select * from BARRAS_ARTICULO where ARTI_COD = :ARTI_COD order by COBA_COD"),
                           QStringLiteral("BARRAS_ARTICULO"));
    articulos->setCascadeDeletes(false);
    articulos->addDetail(barras.get(), {QStringLiteral("ARTI_COD")});
    ASSERT_TRUE(articulos->open());
    ASSERT_EQ(barras->recordCount(), 2);

    EXPECT_FALSE(articulos->remove());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Error. Borre antes los detalles dependientes del registro.")});
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: CArticulo: Error. Borre antes los detalles dependientes del registro."));
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral(",ADMIN,Cannot delete master record with details")));
    EXPECT_EQ(articulos->recordCount(), 2);
    EXPECT_EQ(articulos->changeCount(), 0);
}

TEST_F(ErroresRegistrosTest, EveryEmptyRequiredFieldIsNamedEvenOutsideAScreen)
{
    auto bodegas = conjunto(QStringLiteral("CBodega"), QStringLiteral("select BODE_COD, BODE_NOM, BODE_ACTIVA from BODEGA"),
                            QStringLiteral("BODEGA"));
    ASSERT_TRUE(bodegas->open());
    bodegas->setRequired("BODE_NOM");
    bodegas->setRequired("BODE_ACTIVA");
    ASSERT_TRUE(bodegas->append());
    bodegas->setValue("BODE_COD", QStringLiteral("09"));
    bodegas->setValue("BODE_ACTIVA", QVariant());
    EXPECT_FALSE(bodegas->post());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Los campos Nombre bodega, BODE_ACTIVA,  son obligatorios.")});
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: CBodega: Los campos Nombre bodega, BODE_ACTIVA,  son obligatorios."));
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("Field 'Nombre bodega' must have a value"))) << loc.errorLog().toStdString();

    // A set no screen handed over reports to the default handler, which names them the same way.
    dialogs.clear();
    db::ClientDataSet suelto(dm.Velquor, QStringLiteral("CSuelto"));
    suelto.setCommandText(QStringLiteral("select BODE_COD, BODE_NOM from BODEGA"));
    suelto.setUpdateTable(QStringLiteral("BODEGA"));
    ASSERT_TRUE(suelto.open());
    suelto.setRequired("BODE_NOM");
    ASSERT_TRUE(suelto.append());
    EXPECT_FALSE(suelto.post());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Los campos Código bodega, Nombre bodega,  son obligatorios.")});
}

TEST_F(ErroresRegistrosTest, ARepeatedKeyNamesTheKeysFields)
{
    auto bodegas = conjunto(QStringLiteral("CBodega"), QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"),
                            QStringLiteral("BODEGA"));
    bodegas->setKeyFields({QStringLiteral("BODE_COD")});
    bodegas->setUniqueKey(true);
    ASSERT_TRUE(bodegas->open());
    ASSERT_TRUE(bodegas->append());
    bodegas->setValue("BODE_COD", QStringLiteral("02"));
    bodegas->setValue("BODE_NOM", QStringLiteral("OTRA"));
    EXPECT_FALSE(bodegas->post());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Ya existe un registro con el mismo Código bodega ")});
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: CBodega: Ya existe un registro con el mismo Código bodega "));

    // A key of two fields, the table's own (read from the database): each name and a blank.
    dialogs.clear();
    auto usuarios = conjunto(QStringLiteral("CBodegasUsuario"),
                             QStringLiteral("select BODE_COD, USER_COD from BODEGAS_USUARIO order by BODE_COD, USER_COD"),
                             QStringLiteral("BODEGAS_USUARIO"));
    usuarios->setUniqueKey(true);
    ASSERT_TRUE(usuarios->open());
    ASSERT_TRUE(usuarios->append());
    usuarios->setValue("BODE_COD", QStringLiteral("02"));
    usuarios->setValue("USER_COD", QStringLiteral("BODEGUERO"));
    EXPECT_FALSE(usuarios->post());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Ya existe un registro con el mismo Código bodega USER_COD ")});
}

// A text longer than its column is told by the box's caption (the screen's, else the company's name for
// the column) with what it has and what fits: no column name reaches the clerk where there is a caption.
TEST_F(ErroresRegistrosTest, ATextTooLongNamesItsBoxByItsCaptionAndItsLimit)
{
    const QString largo(41, u'x');
    const struct {
        const char *caso;
        const char *campo;
        const char *titulo;   // the screen's caption (null: none given)
        const char *texto;
    } casos[] = {
        {"the screen's caption", "BODE_NOM", "Nombre bodega", "El texto es demasiado largo para el campo Nombre bodega: tiene 41 caracteres y caben 40."},
        {"the company's name for the column", "BODE_COD", nullptr, "El texto es demasiado largo para el campo Código bodega: tiene 41 caracteres y caben 2."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        dialogs.clear();
        auto bodegas = conjunto(QStringLiteral("CBodega"), QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"),
                                QStringLiteral("BODEGA"));
        ASSERT_TRUE(bodegas->open());
        if (k.titulo)
            bodegas->setDisplayName(QString::fromLatin1(k.campo), QString::fromUtf8(k.titulo));
        EXPECT_FALSE(bodegas->setValue(QString::fromLatin1(k.campo), largo));
        EXPECT_EQ(errors(), QStringList{QString::fromUtf8(k.texto)});
        EXPECT_FALSE(errors().join(u' ').contains(QString::fromLatin1(k.campo)));
    }
}

TEST_F(ErroresRegistrosTest, OtherRefusalsAreWordedInSpanishAndAScreensOwnCheckAsItSaidIt)
{
    auto bodegas = conjunto(QStringLiteral("CBodega"), QStringLiteral("select BODE_COD, BODE_NOM from BODEGA order by BODE_COD"),
                            QStringLiteral("BODEGA"));
    ASSERT_TRUE(bodegas->open());
    bodegas->setReadOnly(true);
    EXPECT_FALSE(bodegas->remove());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Estos datos son de solo lectura: no se pueden modificar.")});
    EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: CBodega: Estos datos son de solo lectura: no se pueden modificar."));
    EXPECT_TRUE(loc.errorLog().contains(QStringLiteral("Cannot modify a read-only dataset"))) << loc.errorLog().toStdString();

    // Each reason of the set has its own words; none is the set's English.
    const struct {
        db::DataSetError::Reason razon;
        const char *ingles;
        QStringList campos;
        const char *texto;
    } razones[] = {
        {db::DataSetError::Reason::RecordChanged, "Record not found or changed by another user", {},
         "El registro no se encontró: otro usuario lo cambió o lo borró."},
        {db::DataSetError::Reason::InvalidValue, "'abc' is not a valid integer value", {QStringLiteral("BODE_COD")},
         "El valor escrito no es válido para el campo Código bodega."},
        {db::DataSetError::Reason::Closed, "Cannot perform this operation on a closed dataset", {},
         "Los datos no están abiertos."},
        {db::DataSetError::Reason::EmptyDataSet, "Cannot perform this operation on an empty dataset", {},
         "No hay ningún registro para esta operación."},
        {db::DataSetError::Reason::NotEditing, "Dataset not in edit or insert mode", {}, "El registro no está en edición."},
        {db::DataSetError::Reason::NoMasterRow, "Cannot insert a detail row without a master row", {},
         "No se puede agregar un detalle sin su registro principal."},
        {db::DataSetError::Reason::PendingUpdates, "Must apply updates before refreshing data", {},
         "Grabe o cancele los cambios antes de volver a leer los datos."},
        {db::DataSetError::Reason::NoUpdateTarget, "CBodega: no key fields for table BODEGA", {},
         "Estos datos no se pueden grabar: no tienen tabla o campos clave."},
    };
    for (const auto &r : razones) {
        SCOPED_TRACE(r.ingles);
        dialogs.clear();
        db::DataSetError e;
        e.kind = db::DataSetError::Edit;
        e.reason = r.razon;
        e.dataSet = QStringLiteral("CBodega");
        e.message = QString::fromLatin1(r.ingles);
        e.involved = r.campos;
        dm.ManejarClientError(e, bodegas.get());
        EXPECT_EQ(errors(), QStringList{QString::fromUtf8(r.texto)});
        EXPECT_EQ(linea.text(), QStringLiteral("Advertencia: CBodega: ") + QString::fromUtf8(r.texto));
    }

    // A row the database refuses when it is posted (a trigger's check, a value it cannot convert):
    // the engine's code decides the words.
    dialogs.clear();
    db::DataSetError motor;
    motor.kind = db::DataSetError::Post;
    motor.reason = db::DataSetError::Reason::Database;
    motor.dataSet = QStringLiteral("CBodega");
    motor.message = QStringLiteral("validation error for column \"BODEGA\".\"BODE_NOM\", value \"*** null ***\"");
    motor.codes = {db::code::NotValid};
    dm.ManejarClientError(motor, bodegas.get());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Falta un dato obligatorio o un valor no es válido para su campo.")});
    EXPECT_FALSE(linea.text().contains(QStringLiteral("validation"))) << linea.text().toStdString();

    // What a screen's own check says, whatever it begins with.
    dialogs.clear();
    bodegas->setReadOnly(false);
    bodegas->beforePost = [](db::ClientDataSet &) { throw std::runtime_error("Fiesta de fin de año: bodega cerrada"); };
    bodegas->setValue("BODE_NOM", QStringLiteral("OTRA"));
    EXPECT_FALSE(bodegas->post());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Fiesta de fin de año: bodega cerrada")});
}

}  // namespace
