/*
 * Holds a constant table that tells, for a document type number, which database table stores it,
 * which column is its key and which two columns identify it to the user. From a row it writes two
 * opposite queries: one finds the key from prefix and number, the other finds prefix and number
 * from the key. Table and column names go into the SQL as text from these constants, while the
 * values stay as named parameters for the caller to bind. The key, prefix and number columns are
 * filled in for every row; the type column and the last value may be null.
 */
#include "shell/mapadocumentos.h"

namespace {

// The query kinds as plain unsigned bits, so that a row can combine them: E | R lists two kinds
// for one document type.
constexpr unsigned E = unsigned(ConsultaNumero::Existe);
constexpr unsigned N = unsigned(ConsultaNumero::Num);
constexpr unsigned R = unsigned(ConsultaNumero::Numero);

// The prefix column name that many of the tables share. Rows whose table names it otherwise, such
// as "prde_pref" or "prba_pref", spell it out.
constexpr const char *PREF = "pref_pre";

// tipo, tabla, id, prefijo, numero, columna del tipo, consultas, ranura
const DocumentoNumerado kMapa[] = {
    {10, "cambio_costo", "caco_id", PREF, "caco_numero", nullptr, E, "id_cambio_costo"},
    {11, "entradas", "entr_id", PREF, "entr_numero", nullptr, E | R, "id_entrada"},
    {12, "salidas", "sali_id", PREF, "sali_numero", nullptr, E | R, "id_salida"},
    {13, "trasferencias", "tran_id", PREF, "tran_numero", nullptr, E | R, "id_traslado"},
    {14, "ajustes", "ajus_id", PREF, "ajus_numero", nullptr, E | R, "id_ajuste"},
    {15, "ensambles", "ensa_id", PREF, "ensa_numero", nullptr, E | R, "id_ensamble"},
    {16, "desensambles", "dese_id", PREF, "dese_numero", nullptr, E | R, "id_desensamble"},
    {17, "reservas", "rese_id", PREF, "rese_numero", nullptr, E, "id_reserva"},
    {18, "ordenes_inventario", "orin_id", PREF, "orin_numero", nullptr, E, "id_orden_inventario"},
    {19, "produccion_orden", "pror_id", PREF, "pror_numero", nullptr, E, "id_orden_produccion"},
    {20, "produccion_entrada_enc", "prde_id", "prde_pref", "prde_numero", nullptr, E, "id_entrada_produccion"},
    {21, "facturas_compra", "faco_id", PREF, "faco_numero", nullptr, E | N | R, "id_factura"},
    {22, "remision_proveedor", "repr_id", PREF, "repr_numero", nullptr, E | N | R, "id_remision"},
    {23, "ordenes_compra", "ordc_id", PREF, "ordc_numero", nullptr, E | N | R, "id_pedido"},
    {24, "devoluciones_compras", "dvco_id", PREF, "dvco_numero", nullptr, E | N | R, "id_devolucion"},
    {25, "cotizacion_proveedor", "copr_id", PREF, "copr_numero", nullptr, E | N | R, nullptr},
    {27, "plan_produccion", "plpr_id", "plpr_pref", "plpr_numero", nullptr, E, "id_plan_produccion"},
    {28, "produccion_salida_enc", "prsa_id", "prsa_pref", "prsa_numero", nullptr, E, "id_salida_produccion"},
    {29, "produccion_devolucion", "prdd_id", "prdd_pref", "prdd_numero", nullptr, E, "id_devolucion_produccion"},
    {31, "facturas", "fact_id", PREF, "fact_numero", nullptr, E | N | R, "id_factura"},
    {32, "remisiones_venta", "revt_id", PREF, "revt_numero", nullptr, E | N | R, "id_remision"},
    {33, "devoluciones_ventas", "devt_id", PREF, "devt_numero", nullptr, E | N | R, "id_devolucion"},
    {34, "pedidos", "pedi_id", PREF, "pedi_numero", nullptr, E | N | R, "id_pedido"},
    {35, "cotizaciones", "coti_id", PREF, "coti_numero", nullptr, E | N | R, nullptr},
    {37, "rutero", "rute_id", PREF, "rute_numero", nullptr, N, nullptr},
    {38, "rutero", "rute_id", PREF, "rute_numero", nullptr, N, nullptr},
    {41, "notas_debito_clientes", "ndcl_id", PREF, "ndcl_numero", nullptr, E | N | R, "id_nota_debito_cliente"},
    {42, "notas_credito_clientes", "nccl_id", PREF, "nccl_numero", nullptr, E | N | R, "id_nota_credito_cliente"},
    {43, "aplicacion_cliente", "apcl_id", PREF, "apcl_numero", nullptr, E | N | R, "id_aplicacion_cliente"},
    {44, "pagos_clientes", "pacl_id", PREF, "pacl_numero", nullptr, E, "id_pago_cliente"},
    {45, "anticipos_cliente", "ancl_id", PREF, "ancl_numero", nullptr, E | N | R, nullptr},
    {48, "entrega_muestras", "enmu_id", PREF, "enmu_numero", nullptr, E | N | R, "id_entrega_muestras"},
    {49, "entrega_muestras", "enmu_id", PREF, "enmu_numero", nullptr, E, nullptr},
    {50, "causa_credito", "cacr_id", "cacr_pref", "cacr_numero", nullptr, E, nullptr},
    {51, "notas_debito_proveedor", "ndpr_id", PREF, "ndpr_numero", nullptr, E | N | R, "id_nota_debito_proveedor"},
    {52, "notas_credito_proveedor", "ncpr_id", PREF, "ncpr_numero", nullptr, E | N | R, "id_nota_credito_proveedor"},
    {53, "aplicacion_provedor", "appr_id", PREF, "appr_numero", nullptr, E | N | R, "id_aplicacion_proveedor"},
    {54, "pagos_proveedor", "papr_id", PREF, "papr_numero", nullptr, E, "id_egreso"},
    {55, "anticipos_proveedor", "anpr_id", PREF, "anpr_numero", nullptr, E | N | R, nullptr},
    {61, "recibos_caja", "reca_id", PREF, "reca_numero", nullptr, E | N | R, "id_recibo_caja"},
    {62, "egresos", "egre_id", PREF, "egre_numero", nullptr, E | R, "id_egreso"},
    {63, "cambio_documentos", "cado_id", PREF, "cado_numero", nullptr, E, nullptr},
    {64, "consigna_tarjetas", "cotj_id", PREF, "cotj_numero", nullptr, E | R, nullptr},
    {65, "recibo_provisional", "rcpr_id", PREF, "rcpr_numero", nullptr, E | R, "id_recibo_provisional"},
    {66, "traslados_caja", "trcj_id", PREF, "trcj_numero", nullptr, E, nullptr},
    {67, "arqueo_caja", "arqc_id", PREF, "arqc_numero", nullptr, E, nullptr},
    {71, "consigna", "cons_id", "prba_pref", "cons_numero", nullptr, R, nullptr},
    {74, "notas_debito", "ndbc_id", "prba_pref", "ndbc_numero", nullptr, R, nullptr},
    {75, "notas_credito", "ncbc_id", "prba_pref", "ncbc_numero", nullptr, R, nullptr},
    {76, "traslados", "tras_id", "prba_pref", "tras_numero", nullptr, R, nullptr},
    {77, "devolucion_cheques", "dvch_id", "prba_pref", "dvch_numdoc", nullptr, E | N | R, "id_devolucion_cheque"},
    // Consignment notes and their returns share one table and keep their type in it.
    {85, "carga_remesa", "cgrm_id", "cgrm_pref", "cgrm_numero", "tido_cod", R, nullptr},
    {86, "tiquete_pasajero", "tiqp_id", "tiqp_pref", "tiqp_numero", nullptr, R, nullptr},
    {87, "carga_remesa", "cgrm_id", "cgrm_pref", "cgrm_numero", "tido_cod", R, nullptr},
    {88, "planilla_pasajeros", "plpa_id", "plpa_pref", "plpa_numero", nullptr, R, nullptr},
    {89, "manifiesto_carga", "manc_id", "manc_pref", "manc_numero", nullptr, R, nullptr},
    // The payroll is numbered by year and period.
    {92, "nomina", "nomi_id", "nomi_ano", "nomi_periodo", nullptr, R, nullptr},
    {133, "importacion", "impo_id", "impo_pref", "impo_numero", nullptr, E, "id_importacion"},
    {137, "factura_proforma", "fapo_id", PREF, "fapo_numero", nullptr, E | N | R, "id_factura_proforma"},
    {138, "gastos_importacion", "gain_id", "gain_pref", "gain_numero", nullptr, E | N | R, "id_gastos_importacion"},
    {139, "solicitud_importacion", "slim_id", PREF, "slim_numero", nullptr, E | N | R, "id_solicitud_importacion"},
    {301, "inicio_operdia", "inop_id", "inop_pref", "inop_numero", nullptr, E, nullptr},
    {303, "cierre_operdia", "ciop_id", "ciop_pref", "ciop_numero", nullptr, E, nullptr},
    {304, "cierre_operdia", "ciop_id", "ciop_pref", "ciop_numero", nullptr, E, nullptr},
};

// Starts with " and " because it is added after an existing condition. For type 85 it gives " and
// tido_cod = :tipo"; for a row without a type column it gives an empty text. The :tipo parameter
// therefore exists only in the queries of types 85 and 87, and a caller should look at
// columna_tipo before binding it. Without this condition, those two types would find each other's
// documents in the table they share.
QString restriccionTipo(const DocumentoNumerado &d)
{
    return d.columna_tipo ? QStringLiteral(" and ") + QLatin1String(d.columna_tipo) + QStringLiteral(" = :tipo")
                          : QString();
}

}  // namespace

// The prefix and the number are compared as texts of up to kAnchoValor characters, whatever the
// width of the document's columns: a value longer than its column is simply not found, as it would
// be in a literal, instead of failing as a parameter of the column's own width.
QString DocumentoNumerado::sqlPorNumero() const
{
    // The tail shared by both casts, which also closes the parenthesis each of them opens.
    const QString texto = QStringLiteral(" as varchar(%1))").arg(kAnchoValor);
    // For type 11 this gives "select entr_id from entradas where pref_pre = cast(:prefijo as
    // varchar(n)) and entr_numero = cast(:numero as varchar(n))", with n being kAnchoValor. The
    // leading and trailing spaces in the pieces matter, since nothing else separates the words.
    return QStringLiteral("select ") + QLatin1String(id) + QStringLiteral(" from ") + QLatin1String(tabla) +
           QStringLiteral(" where ") + QLatin1String(prefijo) + QStringLiteral(" = cast(:prefijo") + texto +
           QStringLiteral(" and ") + QLatin1String(numero) + QStringLiteral(" = cast(:numero") + texto +
           restriccionTipo(*this);
}

// The result columns come in a fixed order, first the prefix and then the number, whatever their
// names. For type 92 these are the year and the period. For type 85 the text is "select cgrm_pref,
// cgrm_numero from carga_remesa where cgrm_id = :id and tido_cod = :tipo".
QString DocumentoNumerado::sqlPorId() const
{
    return QStringLiteral("select ") + QLatin1String(prefijo) + QStringLiteral(", ") + QLatin1String(numero) +
           QStringLiteral(" from ") + QLatin1String(tabla) + QStringLiteral(" where ") + QLatin1String(id) +
           QStringLiteral(" = :id") + restriccionTipo(*this);
}

namespace mapa_documentos {

const QList<DocumentoNumerado> &todos()
{
    // Copied from kMapa once, on the first call. The entries are separate objects from those
    // busque returns, so compare them by tipo and not by address.
    static const QList<DocumentoNumerado> lista(std::begin(kMapa), std::end(kMapa));
    return lista;
}

// Searches by type and not by table, because several types can share a table, as 37 and 38 do with
// rutero. The first match wins, so a new row needs a type number not yet in use. A number without
// a row, such as 26, gives null, which the caller must check. The pointer leads into the constant
// table and stays valid for the whole run.
const DocumentoNumerado *busque(int tipo)
{
    for (const DocumentoNumerado &d : kMapa)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

// Null has two meanings here: the type has no row, or it has one that does not admit this query.
// Type 37, for example, is found by the other overload, but its row lists only Num. The null check
// comes first so that admite is never called without a row.
const DocumentoNumerado *busque(int tipo, ConsultaNumero consulta)
{
    const DocumentoNumerado *d = busque(tipo);
    return d && d->admite(consulta) ? d : nullptr;
}

}  // namespace mapa_documentos
