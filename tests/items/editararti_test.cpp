// The item card: an item chosen by code or bar code, previous and next at the ends of the catalogue in
// either order, the quick search by description (quotes in the text), the sub-table buttons, the
// save with its access right and the change copied to another company (queued when it is down), the
// block while a sub-screen's change waits to be copied, and the change checks of an item with
// movements. Driven with keys, as a user does.

#include "maestro.h"

#include "items/editararti.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace editararti_prueba {

using maestro_prueba::MaestroTest;

class EditarartiTest : public MaestroTest {
protected:
    std::unique_ptr<TFEditararti> abra_con(const QString &codigo)
    {
        dm.articulo_buscado = codigo;
        auto f = abra<TFEditararti>();
        EXPECT_TRUE(dm.articulo_buscado.isEmpty());
        return f;
    }
    QString descripcion(const QString &codigo)
    {
        return value(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = ?"), {codigo}).toString();
    }
};

TEST_F(EditarartiTest, AnItemIsChosenByItsCodeOrABarCode)
{
    barras(QStringLiteral("100102"), QStringLiteral("7701234500011"));
    // Opened with a bar code: the item that owns it, its own code in the box.
    auto f = abra_con(QStringLiteral("7701234500011"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consultar/Modificar artículo"));
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("100102"));
    EXPECT_EQ(f->EdDescripcion->text(), descripcion(QStringLiteral("100102")));
    EXPECT_EQ(f->TArticulo->state(), db::ClientDataSet::Edit);
    EXPECT_EQ(QApplication::focusWidget(), f->EdDescripcion);

    // Typed in the code box.
    digite(f->EdCodigo, QStringLiteral("100103"));
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("100103"));
    EXPECT_EQ(f->EdDescripcion->text(), descripcion(QStringLiteral("100103")));
    EXPECT_TRUE(infos().isEmpty());

    // A code that names nothing: the message, the item shown stays.
    digite(f->EdCodigo, QStringLiteral("NO'EXISTE"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Código NO'EXISTE no encontrado")});
    EXPECT_EQ(f->EdCodigo->text(), QStringLiteral("100103"));
    EXPECT_EQ(f->EdDescripcion->text(), descripcion(QStringLiteral("100103")));
}

TEST_F(EditarartiTest, PreviousAndNextStopAtTheEndsOfTheCatalogueInEitherOrder)
{
    // Two items of one description: neither is skipped by the order of descriptions.
    articulo(QStringLiteral("ZE1"), QStringLiteral("ZZZZ ULTIMO"));
    articulo(QStringLiteral("ZE2"), QStringLiteral("ZZZZ ULTIMO"));
    articulo(QStringLiteral("0000A"), QStringLiteral("AAAA PRIMERO"));
    const QString primero_codigo = value(QStringLiteral("select min(ARTI_COD) from ARTICULO")).toString();
    const QString ultimo_codigo = value(QStringLiteral("select max(ARTI_COD) from ARTICULO")).toString();
    const QString antes_de_ultimo =
        value(QStringLiteral("select max(ARTI_COD) from ARTICULO where ARTI_COD < ?"), {ultimo_codigo}).toString();
    const struct {
        const char *orden;
        QString primero, segundo, ultimo, penultimo;
    } casos[] = {
        {"CODIGO", primero_codigo,
         value(QStringLiteral("select min(ARTI_COD) from ARTICULO where ARTI_COD > ?"), {primero_codigo}).toString(), ultimo_codigo,
         antes_de_ultimo},
        {"DESCRIPCION", QStringLiteral("0000A"),
         value(QStringLiteral("select first 1 ARTI_COD from ARTICULO where ARTI_COD <> '0000A' order by ARTI_DES, ARTI_COD")).toString(),
         QStringLiteral("ZE2"), QStringLiteral("ZE1")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        dm.orden_busqueda_articulos = QString::fromLatin1(c.orden);
        auto f = abra_con(c.penultimo);
        // F5 to the last item, then F5 again: a beep, the last item stays.
        tecla(Qt::Key_F5);
        EXPECT_EQ(f->codigo_actual(), c.ultimo);
        tecla(Qt::Key_F5);
        EXPECT_EQ(f->codigo_actual(), c.ultimo);
        EXPECT_EQ(f->pitidos, 1);
        tecla(Qt::Key_F4);
        EXPECT_EQ(f->codigo_actual(), c.penultimo);
        // At the first item F4 beeps and F5 goes to the second.
        digite(f->EdCodigo, c.primero);
        tecla(Qt::Key_F4);
        EXPECT_EQ(f->codigo_actual(), c.primero);
        EXPECT_EQ(f->pitidos, 2);
        tecla(Qt::Key_F5);
        EXPECT_EQ(f->codigo_actual(), c.segundo);
        EXPECT_TRUE(infos().isEmpty());
    }
}

TEST_F(EditarartiTest, TheQuickSearchFindsADescriptionWithQuotes)
{
    articulo(QStringLiteral("ZQ1"), QStringLiteral("JABON \"EL SOL\" D'ORO"));
    articulo(QStringLiteral("ZQ2"), QStringLiteral("JABON \"EL SOL\" D'ORO GRANDE"));
    auto f = abra_con(QStringLiteral("100101"));
    // What was typed on the item shown is saved before the search moves.
    digite(f->EdDescCorta, QStringLiteral("CORTA 'ANTES'"), false);
    const struct {
        const char *texto;
        const char *codigo;
    } casos[] = {{"JABON \"EL SOL\" D'ORO", "ZQ1"}, {"jabon \"el sol\" d'oro g", "ZQ2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        tecla(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), f->EdBusqueda);
        digite(f->EdBusqueda, QString::fromUtf8(c.texto));
        EXPECT_EQ(f->codigo_actual(), QString::fromLatin1(c.codigo));
        EXPECT_FALSE(f->EdBusqueda->isVisible());
    }
    EXPECT_EQ(value(QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("CORTA 'ANTES'"));
    // Past every description: a beep, the item stays.
    tecla(Qt::Key_F, Qt::ControlModifier);
    digite(f->EdBusqueda, QStringLiteral("ZZZZZZZZZZZZ"));
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("ZQ2"));
    EXPECT_EQ(f->pitidos, 1);
}

TEST_F(EditarartiTest, TheSubTableButtonsNeedTheirScreenAndAnItem)
{
    for (const char *c : {"Tfunidadarticulo", "Tfcodigosbarrart", "TFExistencias"})
        sustituya(QString::fromLatin1(c));
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfdocsarti"));
    // No item: nothing to open.
    auto f = abra_con(QString());
    EXPECT_FALSE(f->BtUnidades->isEnabled());
    tecla(Qt::Key_F6);
    EXPECT_TRUE(abiertas.isEmpty());
    digite(f->EdCodigo, QStringLiteral("100101"));
    EXPECT_TRUE(f->BtUnidades->isEnabled());
    EXPECT_TRUE(f->BtBarras->isEnabled());
    EXPECT_TRUE(f->BtExistencia->isEnabled());
    EXPECT_FALSE(f->BtDocumento->isEnabled());
    tecla(Qt::Key_F6);
    tecla(Qt::Key_F8);
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("Tfunidadarticulo:100101"), QStringLiteral("TFExistencias:100101")}));
    EXPECT_EQ(dm.articulo_existencias, QStringLiteral("100101"));
    // A screen that leaves the program takes its button with it.
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfcodigosbarrart"));
    EXPECT_FALSE(f->BtBarras->isEnabled());
    cierre_sustitutas();
}

TEST_F(EditarartiTest, ASavedChangeIsCopiedToTheOtherCompanyAndQueuedWhenItIsDown)
{
    replicacion("SI");
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    auto f = abra_con(QStringLiteral("100101"));
    EXPECT_TRUE(f->BtReplica->isVisibleTo(f.get()));
    digite(f->EdDescripcion, QStringLiteral("DETERGENTE \"CAMBIADO\""), false);
    elija(f->CbFabricante, QStringLiteral("BRI"));
    digite(f->EdArancel, QStringLiteral("7.5"), false);
    tecla(Qt::Key_F2);
    // Every box of the card travels, the tariff too.
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_PORCARAN from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("7.5"));
    EXPECT_EQ(descripcion(QStringLiteral("100101")), QStringLiteral("DETERGENTE \"CAMBIADO\""));
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES || '|' || MARC_COD from ARTICULO where ARTI_COD = '100101'"))
                  .toString(),
              QStringLiteral("DETERGENTE \"CAMBIADO\"|BRI"));
    EXPECT_TRUE(cola().isEmpty());
    // The database stamps the audit row with its own date and time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Registro: \\d{4}/\\d{2}/\\d{2}-\\d{2}:\\d{2}:\\d{2}-ADMIN$"))
                    .match(f->LbAuditoria->text())
                    .hasMatch())
        << f->LbAuditoria->text().toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->EdCodigo);

    // The company goes down: the change stays saved here and waits in the queue.
    exec(QStringLiteral("update REPLICA_COMPANIA set RPCO_SERVIDOR = ? where RPCO_COD = '002'"), {loc.location() + QStringLiteral("/caida")});
    digite(f->EdDescripcion, QStringLiteral("DETERGENTE SIN COPIA"), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(descripcion(QStringLiteral("100101")), QStringLiteral("DETERGENTE SIN COPIA"));
    EXPECT_EQ(cola(), QStringList{QStringLiteral("A100101@002")});
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL ENVIGADO")});
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("DETERGENTE \"CAMBIADO\""));
}

TEST_F(EditarartiTest, ASubScreenChangeMustBeCopiedBeforeAnotherItem)
{
    replicacion("SI");
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    auto f = abra_con(QStringLiteral("100101"));
    // A sub-screen saved a unit of the item and marked it.
    unidad(QStringLiteral("100101"), QStringLiteral("DOCENA"), "12");
    art.cambios_sin_replicar = true;
    digite(f->EdCodigo, QStringLiteral("100102"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "No se han replicado los cambios del artículo. Use el botón grabar antes de editar un nuevo artículo.")});
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("100101"));
    // Nor does the card close.
    dialogs.clear();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(infos().size(), 1);
    // F2 copies the item with its new unit and clears the mark; then the other item loads.
    f->EdDescripcion->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_FALSE(art.cambios_sin_replicar);
    EXPECT_EQ(valueEn(QStringLiteral("002"),
                      QStringLiteral("select count(*) from UNIDAD_ARTICULO where ARTI_COD = '100101' and UNAR_UNIDAD = 'DOCENA'"))
                  .toInt(),
              1);
    digite(f->EdCodigo, QStringLiteral("100102"));
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("100102"));

    // With the copies off, the mark never blocks.
    replicacion("NO");
    art.cambios_sin_replicar = true;
    digite(f->EdCodigo, QStringLiteral("100103"));
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("100103"));
}

TEST_F(EditarartiTest, AnItemWithMovementsWarnsWhenItsFamilyChanges)
{
    articulo(QStringLiteral("ZM1"), QStringLiteral("CON MOVIMIENTOS"));
    exec(QStringLiteral("update ARTICULO set SGIN_COD = '001' where ARTI_COD = 'ZM1'"));
    movimiento(QStringLiteral("ZM1"), QStringLiteral("01"), "5");
    articulo(QStringLiteral("ZM2"), QStringLiteral("SIN MOVIMIENTOS"));
    auto f = abra_con(QStringLiteral("ZM1"));
    EXPECT_FALSE(f->CbExistencias->isEnabled());
    elija(f->CbFamilia, QStringLiteral("20"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral(
                           "Advertencia. El artículo ya tiene movimientos. La contabilización no se actualizará automáticamente ni se "
                           "afectarán los documentos previamente contabilizados.")});
    EXPECT_TRUE(FichaMaestraArticulo::codigo_lista(f->CbGrupo).isEmpty());
    EXPECT_TRUE(FichaMaestraArticulo::codigo_lista(f->CbSubgrupo).isEmpty());
    // An item with stock does not become inactive: it is left not to be sold.
    dialogs.clear();
    elija(f->CbEstado, QStringLiteral("I"));
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se puede inactivar un artículo con existencias. Se dejara en No Vender. Haga la "
                                                  "salida de la existencia para inactivarlo.")});
    EXPECT_EQ(f->CbEstado->currentText(), QStringLiteral("No Vender"));
    elija(f->CbGrupo, QStringLiteral("001"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("select FAIN_COD || '|' || GRIN_COD || '|' || coalesce(SGIN_COD, '-') || '|' || ESAR_COD from "
                                   "ARTICULO where ARTI_COD = 'ZM1'"))
                  .toString(),
              QStringLiteral("20|001|-|N"));

    // Without movements: no warning, stock control open.
    dialogs.clear();
    digite(f->EdCodigo, QStringLiteral("ZM2"));
    EXPECT_TRUE(f->CbExistencias->isEnabled());
    elija(f->CbFamilia, QStringLiteral("20"));
    EXPECT_TRUE(infos().isEmpty());
}

TEST_F(EditarartiTest, WithoutTheRightToChangeItemsNothingIsSaved)
{
    dm.usuario_administrador = false;
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'INVENTARIO' and ACUS_OPCION = 0"));
    auto f = abra_con(QStringLiteral("100101"));
    const QString antes = descripcion(QStringLiteral("100101"));
    digite(f->EdDescripcion, QStringLiteral("SIN DERECHO"), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_EQ(descripcion(QStringLiteral("100101")), antes);
    EXPECT_EQ(f->EdDescripcion->text(), antes);
}

TEST_F(EditarartiTest, ASaveTheDatabaseRefusesKeepsTheChangeUntilTheUserDropsIt)
{
    auto f = abra_con(QStringLiteral("100101"));
    const QString antes = descripcion(QStringLiteral("100101"));
    digite(f->EdDescripcion, QStringLiteral("CAMBIO RECHAZADO"), false);
    elija(f->CbFamilia, QStringLiteral("01"));
    // Meanwhile another user deletes the family: the database refuses the item.
    exec(QStringLiteral("delete from FAMILIA_INVENTARIO where FAIN_COD = '01'"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_EQ(descripcion(QStringLiteral("100101")), antes);
    EXPECT_EQ(f->EdDescripcion->text(), QStringLiteral("CAMBIO RECHAZADO"));
    // Nor does the card move on, or close without asking.
    tecla(Qt::Key_F5);
    EXPECT_EQ(f->codigo_actual(), QStringLiteral("100101"));
    dialogs.clear();
    dialogs.setDefaultAnswer(ui::Answer::No);
    f->close();
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Si sale ahora perderá los datos no grabados, continuar?")});
    EXPECT_TRUE(f->isVisible());
    dialogs.clearDefaultAnswer();
    // Esc drops the change: the item as the database has it.
    f->EdDescripcion->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->EdDescripcion->text(), antes);
    EXPECT_EQ(FichaMaestraArticulo::codigo_lista(f->CbFamilia), QStringLiteral("10"));
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(EditarartiTest, PricesNeedTheirRightOrTheReadOnlyPermission)
{
    sustituya(QStringLiteral("Tfpreciosart"));
    dm.usuario_administrador = false;
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN' and ACUS_MODULO = 'INVENTARIO' and ACUS_OPCION = 3"));
    setConfig("FACTURACION", "ARTICULOS", "PERMITIR ENTRAR A LA OPCION DE PRECIOS EN MODO DE SOLO LECTURA A USUARIOS SIN ACCESO", "NO");
    auto f = abra_con(QStringLiteral("100101"));
    tecla(Qt::Key_F9);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Acceso no permitido. Contacte al administrador del sistema.")});
    EXPECT_TRUE(abiertas.isEmpty());
    setConfig("FACTURACION", "ARTICULOS", "PERMITIR ENTRAR A LA OPCION DE PRECIOS EN MODO DE SOLO LECTURA A USUARIOS SIN ACCESO", "SI");
    tecla(Qt::Key_F9);
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("Tfpreciosart:100101")});
    cierre_sustitutas();
}

TEST_F(EditarartiTest, AltF8CopiesTheItemWithoutSaving)
{
    replicacion("SI", "PERIODICA");
    compania("002", "SUCURSAL ENVIGADO", loc.location());
    exec(QStringLiteral("update ARTICULO set ARTI_DESCORTA = 'CORTA NUEVA' where ARTI_COD = '100101'"));
    auto f = abra_con(QStringLiteral("100101"));
    ASSERT_TRUE(f->BtReplica->isVisibleTo(f.get()));
    digite(f->EdDescripcion, QStringLiteral("SIN GRABAR"), false);
    tecla(Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DESCORTA from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("CORTA NUEVA"));
    EXPECT_NE(valueEn(QStringLiteral("002"), QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = '100101'")).toString(),
              QStringLiteral("SIN GRABAR"));
    EXPECT_TRUE(cola().isEmpty());
}

}  // namespace editararti_prueba
