// The availability, rotation, movement, kardex and ABC screens on the range-report frame: what each
// run asks its procedure, the report and bands it chooses, the boxes that follow each other.

#include "reportes/rango_fixture.h"

#include "platform/ui/datebox.h"
#include "reports/rngabc.h"
#include "reports/rngdisponibilidad.h"
#include "reports/rngmovimiento.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

using RangosTest = rango_fixture::RangoReporteTest;

TEST(FigurasDisponibilidad, ValueAndCostsWithVat)
{
    struct Caso {
        const char *nombre;
        bool rotacion, iva;
        const char *exist, *sugerido, *costo, *costopro, *porc;
        const char *vrinven, *costo_final, *costopro_final;
    };
    const Caso casos[] = {
        {"rotation with VAT: the value stays at the unit cost", true, true, "3", "5", "1000", "900", "19", "3000", "1190", "1071"},
        {"availability: the suggestion at the average", false, false, "3", "5", "1000", "900", "19", "4500", "1000", "900"},
        {"availability with VAT", false, true, "3", "5", "1000", "900.55", "19", "4502.75", "1190", "1071.65"},
        {"no VAT rate keeps the costs", false, true, "3", "2", "10.5", "10.5", "0", "21", "10.5", "10.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const reportes::FiguraDisponibilidad f =
            reportes::figuras_disponibilidad(c.rotacion, c.iva, dec(c.exist), dec(c.sugerido), dec(c.costo), dec(c.costopro), dec(c.porc));
        EXPECT_EQ(f.vrinven, dec(c.vrinven));
        EXPECT_EQ(f.costo, dec(c.costo_final));
        EXPECT_EQ(f.costopro, dec(c.costopro_final));
    }
}

TEST_F(RangosTest, AvailabilityAndRotationArguments)
{
    {
        auto *r = abra<Tfrngdisponibilidad>("Tfrngdisponibilidad");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DiasI->value(), 0);
        EXPECT_EQ(r->DiasF->value(), 365);
        r->Ckpedir->setChecked(true);
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        ASSERT_EQ(c.parametros.size(), 14) << c.sql.toStdString();
        EXPECT_EQ(c.parametros[11].toInt(), 0) << "every branch";
        EXPECT_EQ(c.parametros[12].toInt(), 0);
        EXPECT_EQ(c.parametros[13].toInt(), 365);
        EXPECT_TRUE(c.sql.contains(QStringLiteral("SUGERIDO <> 0")));
        EXPECT_FALSE(c.sql.contains(QStringLiteral("CODBOD >="))) << "the warehouses only with the detail";
        EXPECT_EQ(reporte, QStringLiteral("Disponibilidad"));
        EXPECT_TRUE(bandas.contains(QStringLiteral("TotFami")));
    }
    {
        // An emptied availability box is no limit on its side.
        auto *r = abra<Tfrngdisponibilidad>("Tfrngdisponibilidad");
        ASSERT_NE(r, nullptr);
        r->DiasF->setFocus();
        r->DiasF->selectAll();
        QTest::keyClick(r->DiasF, Qt::Key_Delete);
        ASSERT_TRUE(r->DiasF->vacia()) << r->DiasF->text().toStdString();
        const ConsultaReporte c = corra(r);
        EXPECT_TRUE(c.sql.contains(QStringLiteral("DISPONIBILIDAD >= ?")));
        EXPECT_FALSE(c.sql.contains(QStringLiteral("DISPONIBILIDAD <= ?"))) << c.sql.toStdString();
        EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(" | ").toStdString();
    }
    {
        auto *r = abra<Tfrngrotacion>("Tfrngrotacion");
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->CboAgencia->isVisible());
        EXPECT_EQ(r->DiasI, nullptr);
        r->Ckdetalle->setChecked(true);
        ASSERT_GT(r->bodini->count(), 1);
        elija(r->bodini, r->bodini->itemData(1));
        QString reporte;
        QStringList bandas;
        const ConsultaReporte c = corra(r, &reporte, &bandas);
        ASSERT_GE(c.parametros.size(), 14);
        EXPECT_EQ(c.parametros[10].toString(), QStringLiteral("S"));
        EXPECT_EQ(c.parametros[11].toInt(), 0) << "rotation passes branch 0";
        EXPECT_TRUE(c.sql.contains(QStringLiteral("CODBOD >= ? and CODBOD <= ?")));
        EXPECT_EQ(reporte, QStringLiteral("Rotacion"));
        EXPECT_FALSE(bandas.contains(QStringLiteral("Bodega"))) << "the detail keeps the warehouse band";
        EXPECT_FALSE(bandas.contains(QStringLiteral("TotFami"))) << "the rotation has no total bands";
    }
}

TEST_F(RangosTest, MovementBoxesFollowEachOtherAndTheLotDetail)
{
    auto *r = abra<Tfrngcomprarti>("Tfrngcomprarti");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->EFecIni->date(), QDate(2026, 12, 1));
    EXPECT_EQ(r->EFecFin->date(), QDate(2026, 12, 31));
    EXPECT_TRUE(r->ckbodega->isChecked());
    QTest::mouseClick(r->Ckdetalle, Qt::LeftButton);
    EXPECT_TRUE(r->Ckdetalle->isChecked());
    EXPECT_FALSE(r->Ckdetallel->isChecked());
    QTest::mouseClick(r->Ckdetalle, Qt::LeftButton);   // unticked: the lot detail comes on
    EXPECT_TRUE(r->Ckdetallel->isChecked());
    EXPECT_FALSE(r->Ckdetalle->isEnabled());
    EXPECT_TRUE(r->ckbodega->isChecked());
    QString reporte;
    const ConsultaReporte c = corra(r, &reporte);
    ASSERT_EQ(c.parametros.size(), 12) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[0].toString(), QStringLiteral("L"));
    EXPECT_EQ(c.parametros[1].toDate(), QDate(2026, 12, 1));
    EXPECT_TRUE(c.sql.contains(QStringLiteral("(ENTRADAS <> 0 or SALIDAS <> 0)")));
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral("codigo, lote, fecha, cons"))) << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("Articulodet"));
}

TEST_F(RangosTest, KardexArgumentsAndItsWarehouse)
{
    auto *r = abra<Tfrngkardexarti>("Tfrngkardexarti");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->bodini->isVisible());
    EXPECT_TRUE(r->CboAgencia->isEnabled());
    r->Ckdetalle->setChecked(true);
    EXPECT_FALSE(r->CkSinmov->isEnabled());
    r->ckniif->setChecked(true);
    QString reporte;
    const ConsultaReporte c = corra(r, &reporte);
    ASSERT_GE(c.parametros.size(), 13) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[0].toString(), QStringLiteral("S"));
    EXPECT_EQ(c.parametros[11].toString(), QStringLiteral("S")) << "NIIF";
    EXPECT_EQ(c.parametros[12].toString(), QString()) << "every branch: no warehouse";
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral("codigo, fecha, cons")));
    EXPECT_EQ(reporte, QStringLiteral("Kardexdet"));
}

TEST_F(RangosTest, AbcArgumentsOrderAndClassD)
{
    auto *r = abra<Tfrngabcinventa>("Tfrngabcinventa");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Ckmenorc->isChecked());
    r->Ckmenorc->setChecked(false);
    r->dia->setValue(7);
    r->Subt->setCurrentIndex(1);
    QString reporte;
    QStringList bandas;
    const ConsultaReporte c = corra(r, &reporte, &bandas);
    ASSERT_EQ(c.parametros.size(), 11) << c.sql.toStdString();
    EXPECT_EQ(c.parametros[9].toInt(), 7) << "the days travel as a number";
    EXPECT_TRUE(c.sql.contains(QStringLiteral("CLASE <> 'D'")));
    EXPECT_TRUE(c.sql.endsWith(QStringLiteral(" order by codfami, VPROMEDIO desc, codigo"))) << c.sql.toStdString();
    EXPECT_EQ(reporte, QStringLiteral("ABC"));
    EXPECT_TRUE(bandas.contains(QStringLiteral("Grupo")) && !bandas.contains(QStringLiteral("Fami")));
}

}  // namespace
