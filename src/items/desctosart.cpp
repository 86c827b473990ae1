/*
 * Builds a single-grid maintenance screen over DESCUENTOS_PRECIOS. The record set is created
 * first, with its columns and the defaults of a new row; the grid is then laid over it and given
 * formats, check columns and lists that show stored codes as names. Last, the set is registered
 * with the base screen, which also receives the saving mode, the closing rule and the right
 * needed, so the saving itself is not done here.
 */
#include "items/desctosart.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/dm.h"

#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {
// Reads its text as Latin-1, so it suits plain ASCII such as column names and digits. Texts with
// accents go through QStringLiteral.
QString dp(const char *t) { return QString::fromLatin1(t); }
}  // namespace

Tfdesctosart::Tfdesctosart(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfdesctosart"));
    setWindowTitle(QStringLiteral("Descuentos artículos"));
    CDescuentos = catalogos::conjunto(this, "CDescuentos", "DESCUENTOS_PRECIOS",
                                      {{"DCTP_ID", "Cód", FieldType::Integer, 0, true},
                                       {"DCTP_NOMBRE", "Nombre", FieldType::Text, 60},
                                       {"DCTP_PORC", "Porc.", FieldType::Decimal, 4},
                                       {"DCTP_BASEMIN", "Base min.", FieldType::Decimal, 2},
                                       {"DCTP_FAMI", "Fam.", FieldType::Text, 2},
                                       {"DCTP_GRUPO", "Grp.", FieldType::Text, 3},
                                       {"DCTP_MARCA", "Fabr.", FieldType::Text, 3},
                                       {"DCTP_LISTAA", "Lista A.", FieldType::Integer},
                                       {"DCTP_BASEGRP", "Base Grp", FieldType::Text, 1},
                                       {"DCTP_FAMIBASE", "Fam.base", FieldType::Text, 2},
                                       {"DCTP_GRUPOBASE", "Grp.base", FieldType::Text, 3},
                                       {"DCTP_MARCABASE", "Fabr.base", FieldType::Text, 3},
                                       {"DCTP_DIASEM", "Dia", FieldType::Integer},
                                       {"DCTP_HORAINI", "Hora ini.", FieldType::Time},
                                       {"DCTP_HORAFIN", "Hora fin", FieldType::Time},
                                       {"DCTP_BONOPAGO", "Bono", FieldType::Text, 1}},
                                      {dp("DCTP_ID")}, {}, dp("DCTP_ID"));
    descarte_sin_clave(*CDescuentos, {dp("DCTP_ID")});
    CDescuentos->onNewRecord = [](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("DCTP_DIASEM"), 0);
        ds.setValue(QStringLiteral("DCTP_HORAINI"), QTime(0, 0, 0));
        ds.setValue(QStringLiteral("DCTP_HORAFIN"), QTime(23, 59, 59));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgDescuentos = catalogos::rejilla(this, raiz, "DgDescuentos", {}, CDescuentos, QStringLiteral("Descuentos"),
                                      QStringLiteral("Descuentos artículos"));
    // Shows two decimals at least and four at most, so 12.5 appears with two and 3.125 keeps its
    // three.
    DgDescuentos->setNumberFormat(QStringLiteral("DCTP_PORC"), QStringLiteral("#,##0.00##"));
    DgDescuentos->setNumberFormat(QStringLiteral("DCTP_BASEMIN"), QStringLiteral("#,###.00"));
    DgDescuentos->setStretchColumn(QStringLiteral("DCTP_NOMBRE"));
    DgDescuentos->setCheckColumn(QStringLiteral("DCTP_BASEGRP"));
    DgDescuentos->setCheckColumn(QStringLiteral("DCTP_BONOPAGO"));
    // Days count from Sunday as 1 to Saturday as 7, with 0 for all. QDate::dayOfWeek() counts
    // Monday as 1 and Sunday as 7, so it needs converting before a comparison: day % 7 + 1 turns
    // Sunday 7 into 1 and Monday 1 into 2.
    DgDescuentos->setLookupList(QStringLiteral("DCTP_DIASEM"),
                                {{dp("0"), QStringLiteral("Todos")},
                                 {dp("1"), QStringLiteral("Domingo")},
                                 {dp("2"), QStringLiteral("Lunes")},
                                 {dp("3"), QStringLiteral("Martes")},
                                 {dp("4"), QStringLiteral("Miércoles")},
                                 {dp("5"), QStringLiteral("Jueves")},
                                 {dp("6"), QStringLiteral("Viernes")},
                                 {dp("7"), QStringLiteral("Sábado")}});
    // The item list by its name.
    QList<ui::DataGrid::ListItem> listas;
    // A failed read goes to the program's error handler and the screen still opens; the column
    // then simply lacks the names.
    try {
        for (const db::Row &r :
             fdm->Velquor.select(QStringLiteral("select LIAR_ID, LIAR_NOMBRE from LISTA_ARTICULOS order by LIAR_NOMBRE")))
            listas << ui::DataGrid::ListItem{r.text(0).trimmed(), r.text(1).trimmed()};
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgDescuentos->setLookupList(QStringLiteral("DCTP_LISTAA"), listas);
    catalogos::botones_grabar(this, raiz, BtGrabar, BtCancelar);

    agregue_principal(CDescuentos);
    configure(265, 720, Grabacion::ConservarExitosos, Cierre::SinErrores);
    // Tfdescuentos names this same option 126 of FACTURACION, so a change to that right affects
    // both discount screens.
    derechos_grabar({{QStringLiteral("FACTURACION"), 126}});
    // Comes after the record set, the grid and the rights are in place; the focus is set last.
    termine_creacion();
    DgDescuentos->setFocus();
}

Tfdesctosart::~Tfdesctosart() = default;
