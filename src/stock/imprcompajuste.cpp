#include "stock/imprcompajuste.h"

#include "platform/db/database.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/impresorformato.h"
#include "stock/dminv.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <exception>

// Named apart: the area's sources are compiled together.
namespace imprcompajuste_cpp {

using Bloque = TImpresorFormato::Bloque;
using Clase = TImpresorFormato::Clase;
using Columna = TImpresionInventario::Columna;

// The comparison's keywords that print a column of its rows as it stands.
const Columna kColumnas[] = {
    // Header and totals: the two counts.
    {"PREFIJO1", Bloque::Pagina, Clase::Texto, "PREF1"},
    {"NUMERO1", Bloque::Pagina, Clase::Texto, "NUM1"},
    {"PREFIJO2", Bloque::Pagina, Clase::Texto, "PREF2"},
    {"NUMERO2", Bloque::Pagina, Clase::Texto, "NUM2"},
    {"CONCEPTO1", Bloque::Pagina, Clase::Texto, "CONC1"},
    {"CONCEPTO2", Bloque::Pagina, Clase::Texto, "CONC2"},
    {"BODEGA", Bloque::Pagina, Clase::Texto, "NOMBOD"},
    {"OBSERVACIONES1", Bloque::Pagina, Clase::Texto, "OBS1"},
    {"OBSERVACIONES2", Bloque::Pagina, Clase::Texto, "OBS2"},
    // The rows.
    {"ITEM", Bloque::Fila, Clase::Texto, "ITEM"},
    {"ARTICULO", Bloque::Fila, Clase::Texto, "ARTICULO"},
    {"DESCRIPCION", Bloque::Fila, Clase::Texto, "DESCRIP"},
    {"CANT1", Bloque::Fila, Clase::Numero, "CANT1"},
    {"CANT2", Bloque::Fila, Clase::Numero, "CANT2"},
    {"DIFERENCIA", Bloque::Fila, Clase::Numero, "DIF"},
    {"UNIDAD1", Bloque::Fila, Clase::Texto, "UNIDAD1"},
    {"UNIDAD2", Bloque::Fila, Clase::Texto, "UNIDAD2"},
    {"LOTE", Bloque::Fila, Clase::Texto, "LOTE"},
    {"COSTO", Bloque::Fila, Clase::Moneda, "COSTO"},
};

}  // namespace imprcompajuste_cpp

Tfimprcompajuste::Tfimprcompajuste(QWidget *parent)
    : TImpresionInventario(1400, QStringLiteral("Imprimir comparativo ajuste de saldos"),
                           QStringLiteral("Prepare la impresora y presione Imprimir para generar el comparativo de los conteos"),
                           parent)
{
    setObjectName(QStringLiteral("Tfimprcompajuste"));
    ofrece_general = false;
    // A count left behind would print the wrong comparison the next time.
    if (fdmInv) {
        fecha = tome(fdmInv->fecha_conteo);
        bodega = tome_texto(fdmInv->bodega_conteo);
        stand = tome_texto(fdmInv->stand_conteo);
    }
    // The layout editor's preview hands a first pass instead: its day, warehouse and stand, printed on
    // the layout being edited (its prefix) also when the passes do not differ.
    QString prefijo_vista;
    if (fdm && fdm->tipo_documento_vista_previa == impresor->tipo_documento) {
        const qint64 id = tome(fdm->id_documento_vista_previa);
        fdm->tipo_documento_vista_previa = 0;
        try {
            const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select AJUS_FECHA, BODE_COD, coalesce(trim(AJUS_STAND), ''), "
                                                                    "PREF_PRE from AJUSTES where AJUS_ID = ?"),
                                                     {id});
            if (!r.isEmpty()) {
                fecha = r.value(0).toDate();
                bodega = r.text(1).trimmed();
                stand = r.text(2);
                prefijo_vista = r.text(3).trimmed();
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    if (fecha.isValid() && !bodega.isEmpty())
        lea_filas(QStringLiteral("select * from IMPR_DIFERENCIAS_CONTEO(?, ?, ?)"), {fecha, bodega, stand},
                  QStringLiteral("PREF1"));
    else
        impresor->prefijo_formato = QStringLiteral(" ");
    if (!prefijo_vista.isEmpty())
        impresor->prefijo_formato = prefijo_vista;
    const QString dia = fecha.toString(QStringLiteral("yyyy/MM/dd"));
    impresor->titulo = QStringLiteral("comparativo Ajustes ") + dia + QStringLiteral(" Bodega:") + bodega +
                       QStringLiteral(" Zona:") + stand;
    impresor->titulo_archivo = QStringLiteral("Comparativo ");
    impresor->filas_sin_totales = true;
    impresor->imprime_postings = false;
    vocabulario();
    finishCreation();
}

void Tfimprcompajuste::vocabulario()
{
    using Bloque = TImpresorFormato::Bloque;
    using Clase = TImpresorFormato::Clase;
    // No taxes and no document total: only the family's item look-ups, the bar code in the first
    // count's unit.
    opciones_vocabulario.iva_total = false;
    opciones_vocabulario.total_mas_iva = false;
    opciones_vocabulario.columna_unidad = QStringLiteral("UNIDAD1");
    agregue_vocabulario(imprcompajuste_cpp::kColumnas);
    // The day, warehouse and stand as handed over (also when no row differs).
    impresor->agregue(QStringLiteral("FECHA"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(fecha); });
    impresor->agregue(QStringLiteral("FECHA LETRAS"), Bloque::Pagina, Clase::FechaLetras, [this] { return QVariant(fecha); });
    impresor->agregue(QStringLiteral("CODIGO BODEGA"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(bodega); });
    impresor->agregue(QStringLiteral("STAND"), Bloque::Pagina, Clase::Texto, [this] { return QVariant(stand); });
}
