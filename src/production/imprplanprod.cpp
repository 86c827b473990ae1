#include "production/imprplanprod.h"

#include "platform/db/database.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>
#include <iterator>

// Named apart: the area's sources are compiled together.
namespace imprplanprod_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

const char *const kCaption = "Imprime plan de producción";
const char *const kTexto = "Prepare la impresora y presione Imprimir para generar el plan de producción";

// The plan's keywords that print a column of its rows as it stands. The product rows print with the
// lines; the consolidated rows take the place of the posting lines (their own block of the engine).
const Columna kColumnas[] = {
    // Header and totals.
    {"FECHA FINAL", Bloque::Pagina, Clase::Texto, "FECFIN"},
    {"CONCEPTO", Bloque::Pagina, Clase::Texto, "CONCEPTO"},
    {"RESPONSABLE", Bloque::Pagina, Clase::Texto, "RESPONSABLE"},
    // The products and their formulas.
    {"PRODUCTO ITEM ", Bloque::Fila, Clase::Texto, "ITEM"},
    {"PRODUCTO ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"PRODUCTO BARRAS", Bloque::Fila, Clase::Texto, "CODBAR"},
    {"PRODUCTO DESCRIPCION", Bloque::Fila, Clase::Texto, "ARTIDES"},
    {"PRODUCTO CANTIDAD", Bloque::Fila, Clase::Numero, "CANT"},
    {"PRODUCTO UNIDAD", Bloque::Fila, Clase::Texto, "UNIDAD"},
    {"PRODUCTO MERMA", Bloque::Fila, Clase::Numero, "MERMA"},
    {"PRODUCTO PESO", Bloque::Fila, Clase::Numero, "PESO"},
    {"FORMULA CODIGO", Bloque::Fila, Clase::Texto, "CODCOMP"},
    {"FORMULA DESCRIPCION", Bloque::Fila, Clase::Texto, "DESCOMP"},
    {"FORMULA CANTIDAD", Bloque::Fila, Clase::Numero, "CANTCOMP"},
    {"FORMULA UNIDAD", Bloque::Fila, Clase::Texto, "UNICOMP"},
    // The consolidated materials.
    {"CONSOLIDADO ITEM ", Bloque::Contable, Clase::Texto, "ITEM"},
    {"CONSOLIDADO ARTICULO", Bloque::Contable, Clase::Texto, "ARTICULO"},
    {"CONSOLIDADO BARRAS", Bloque::Contable, Clase::Texto, "CODBAR"},
    {"CONSOLIDADO DESCRIPCION", Bloque::Contable, Clase::Texto, "ARTIDES"},
    {"CONSOLIDADO CANTIDAD", Bloque::Contable, Clase::Numero, "CANT"},
    {"CONSOLIDADO UNIDAD", Bloque::Contable, Clase::Texto, "UNIDAD"},
    {"CONSOLIDADO EXISTENCIA", Bloque::Contable, Clase::Moneda, "EXISTEN"},
    {"CONSOLIDADO ORDENAR", Bloque::Contable, Clase::Moneda, "ORDENADO"},
};

// A note as one line of text: its line breaks become blanks; nothing when it is blank.
QVariant una_linea(const QVariant &v)
{
    static const QRegularExpression saltos(QStringLiteral("[\\r\\n]+"));
    const QString t = v.toString();
    return t.trimmed().isEmpty() ? QVariant() : QVariant(QString(t).replace(saltos, QStringLiteral(" ")));
}

}  // namespace imprplanprod_cpp

Tfimprplanprod::Tfimprplanprod(QWidget *parent)
    : TImpresionInventario(27, QString::fromUtf8(imprplanprod_cpp::kCaption), QString::fromUtf8(imprplanprod_cpp::kTexto),
                           parent, QSize(389, 140))
{
    setObjectName(QStringLiteral("Tfimprplanprod"));
    // A plan prints on its prefix's layout only: there is no general layout key.
    ofrece_general = false;

    ckens = new QCheckBox(QStringLiteral("Imprimir ensambles previos requeridos para el plan"), this);
    ckens->setObjectName(QStringLiteral("ckens"));
    ckens->setChecked(true);
    ckens->setFocusPolicy(Qt::NoFocus);
    if (auto *capa = qobject_cast<QVBoxLayout *>(layout()))
        capa->insertWidget(LbTexto ? capa->indexOf(LbTexto) + 1 : 0, ckens);

    tome_id(&TfdmInv::id_plan_produccion);
    lea_plan(ckens->isChecked());

    impresor->titulo = QStringLiteral("Plan Produccion No. ") + numero_impreso();
    impresor->titulo_archivo = QStringLiteral("Plan Produccion ");
    // Items of the products and of the consolidated rows marked for the totals belong to the totals pass.
    impresor->filas_sin_totales = true;
    // The consolidated rows go through the engine's posting pass: the first one a line spacing below
    // its items, FORM_NROITEMS - 1 a page.
    impresor->imprime_postings = true;
    vocabulario();
    finishCreation();
}

QVariant Tfimprplanprod::consulte(const QString &sql, const QVariantList &params) const
{
    if (!fdm)
        return {};
    try {
        const db::Row r = fdm->Velquor.selectOne(sql, params);
        return r.isEmpty() ? QVariant() : r.value(0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

void Tfimprplanprod::lea_plan(bool ensambles)
{
    bool ok = false;
    const int id = id_documento.toInt(&ok);
    if (!ok || !fdm) {
        impresor->ponga_filas({});
        impresor->ponga_contabilizacion({});
        return;
    }
    impresor->id_documento = id;
    impresor->cargue_documento(QStringLiteral("select * from IMPR_PLANPROD(?, ?)"),
                               {id, ensambles ? QStringLiteral("S") : QStringLiteral("N")});
    impresor->anulado =
        consulte(QStringLiteral("select PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString() ==
        QLatin1String("S");
    QList<TImpresorFormato::Fila> consolidado;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select * from IMPR_PLANPROD_CONS(?)"), {id}))
            consolidado << TImpresorFormato::fila_de(r);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    impresor->ponga_contabilizacion(consolidado);
}

bool Tfimprplanprod::componente_ensamblado() const
{
    return impresor->columna(QStringLiteral("ESENSAMBLE")).toString() == QLatin1String("S");
}

void Tfimprplanprod::vocabulario()
{
    using namespace imprplanprod_cpp;
    // The posting keywords are no keywords of a plan: its consolidated rows hold no voucher lines.
    impresor->vocabulario_formato.removeIf(
        [](const TImpresorFormato::Palabra &p) { return p.bloque == Bloque::Contable; });
    for (const Columna &c : kColumnas)
        impresor->agregue_columna(QString::fromLatin1(c.clave), c.bloque, c.clase, QString::fromLatin1(c.columna));
    impresor->subraye(QStringLiteral("FORMULA DESCRIPCION"), Bloque::Fila, [this] { return componente_ensamblado(); });
    impresor->agregue(QStringLiteral("OBSERVACIONES"), Bloque::Pagina, Clase::Texto,
                      [this] { return una_linea(impresor->columna(QStringLiteral("OBS"))); });
    impresor->agregue(QStringLiteral("PRODUCTO OBSERVACION"), Bloque::Fila, Clase::Texto,
                      [this] { return una_linea(impresor->columna(QStringLiteral("OBSITEM"))); });
    impresor->agregue(QStringLiteral("CONSOLIDADO OBSERVACION"), Bloque::Contable, Clase::Texto,
                      [this] { return una_linea(impresor->columna_contable(QStringLiteral("OBSITEM"))); });
    // The family's item look-ups: of the product row, and of the consolidated row.
    impresor->agregue(QStringLiteral("PRODUCTO ARTICULO BARRAS"), Bloque::Fila, Clase::Texto, [this] { return barras_articulo(); });
    impresor->agregue(QStringLiteral("PRODUCTO DESC. ADICIONAL"), Bloque::Fila, Clase::Texto,
                      [this] { return descripcion_adicional(); });
    impresor->agregue(QStringLiteral("CONSOLIDADO ARTICULO BARRAS"), Bloque::Contable, Clase::Texto, [this]() -> QVariant {
        const QString articulo = impresor->columna_contable(QStringLiteral("ARTICULO")).toString();
        if (articulo.isEmpty())
            return {};
        const QVariant v = consulte(QStringLiteral("select first 1 COBA_COD from BARRAS_ARTICULO where COBA_ACTIVO = 'S' "
                                                   "and ARTI_COD = ? and COBA_UNIDAD = ?"),
                                    {articulo, impresor->columna_contable(QStringLiteral("UNIDAD")).toString()});
        return v.toString().trimmed().isEmpty() ? QVariant() : v;
    });
    impresor->agregue(QStringLiteral("CONSOLIDADO DESC. ADICIONAL"), Bloque::Contable, Clase::Texto, [this]() -> QVariant {
        const QString articulo = impresor->columna_contable(QStringLiteral("ARTICULO")).toString();
        if (articulo.isEmpty())
            return {};
        const QVariant v = consulte(QStringLiteral("select ARTI_OBS from ARTICULO where ARTI_COD = ?"), {articulo});
        return v.toString().trimmed().isEmpty() ? QVariant() : v;
    });
}

void Tfimprplanprod::imprima(bool general)
{
    // What the user chose on the screen decides the rows: they are read again now.
    lea_plan(ckens->isChecked());
    TImpresionInventario::imprima(general);
}
