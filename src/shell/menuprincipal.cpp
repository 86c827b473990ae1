/*
 * Holds the tables of the main menu and of the button panels as lists of OpcionMenu. Small
 * builders fill the rows: pantalla for a screen, registro for a screen with a second one as
 * respaldo, pantalla_modulo for an option of another module, and accion for a command. Each public
 * function builds its list on the first call and returns the same one afterwards. Nothing is
 * carried out here; TFMenumant, for one, turns its list into buttons and passes the row clicked to
 * the main window. A screen offered in several places has a row in each list, so a change to its
 * option or class must be made in all of them.
 */
#include "shell/menuprincipal.h"

namespace {

// The base of the screen rows: registro and pantalla_modulo call it and then add their own fields.
// It leaves accion as OpcionMenu sets it, just as accion() leaves pantalla. To reach modal a row
// must also write prep, which is why the modal entries pass P::Ninguna.
OpcionMenu pantalla(const char *ruta, const char *titulo, const char *atajo, int opcion, const char *clase,
                    const char *nombre, Preparacion prep = Preparacion::Ninguna, bool modal = false)
{
    OpcionMenu o;
    // The route and the title carry accents, as in "Edi&ción", and are read as UTF-8; read as
    // Latin-1 each accented letter would turn into two wrong ones. Shortcuts, class names and
    // object names are plain ASCII, for which Latin-1 is enough.
    o.ruta = QString::fromUtf8(ruta);
    o.titulo = QString::fromUtf8(titulo);
    o.atajo = QString::fromLatin1(atajo);
    o.opcion = opcion;
    // Must be spelled exactly as the screen's name in RegistroPantallas, capitals included
    // ("TFSalidas", but "Tfentrada"). TFMenumant looks this text up and disables the button when
    // it is not found.
    o.pantalla = QString::fromLatin1(clase);
    o.nombre = QString::fromLatin1(nombre);
    o.preparacion = prep;
    o.modal = modal;
    return o;
}

OpcionMenu registro(const char *ruta, const char *titulo, int opcion, const char *clase, int opcionBusqueda,
                    const char *busqueda, const char *nombre, Preparacion prep = Preparacion::Ninguna,
                    Preparacion prepBusqueda = Preparacion::Ninguna)
{
    // The shortcut is left empty: in the main menu the keys belong to the search rows, such as
    // Shift+F1 on "BusquedaEntradas", and not to the row that registers the document.
    OpcionMenu o = pantalla(ruta, titulo, "", opcion, clase, nombre, prep);
    // The second screen comes with its own option and its own preparation. "RegistrarEntradas"
    // holds Tfentrada with 10 and Tfbuscentrada with 11, the same pair that "BusquedaEntradas"
    // offers directly. The two preparations are separate: "HacerOrden" has SinConsolidadoOrden for
    // the first screen and SinSeleccionOrden for the second.
    o.respaldo = QString::fromLatin1(busqueda);
    o.opcionRespaldo = opcionBusqueda;
    o.preparacionRespaldo = prepBusqueda;
    return o;
}

// An entry asking for an option of another module of the suite.
OpcionMenu pantalla_modulo(const char *ruta, const char *titulo, const char *modulo, int opcion, const char *clase, const char *nombre)
{
    OpcionMenu o = pantalla(ruta, titulo, "", opcion, clase, nombre);
    // An option number means something only within its module. 141 stands in the main menu both
    // for Tfconsinven and, with "FACTURACION", for Tflegalizarruteros; without modulo the two
    // could not be told apart.
    o.modulo = QString::fromLatin1(modulo);
    return o;
}

OpcionMenu accion(const char *ruta, const char *titulo, const char *atajo, Accion a, const char *nombre,
                  int opcion = kSinOpcion)
{
    // The option is kSinOpcion unless the row gives one, as "MantExportar" does with 136 and
    // "BtMinyMax" with 142.
    OpcionMenu o;
    o.ruta = QString::fromUtf8(ruta);
    o.titulo = QString::fromUtf8(titulo);
    o.atajo = QString::fromLatin1(atajo);
    o.accion = a;
    o.opcion = opcion;
    o.nombre = QString::fromLatin1(nombre);
    return o;
}

}  // namespace

const QList<OpcionMenu> &opciones_menu_principal()
{
    using P = Preparacion;
    // Made once, on the first call, and then kept until the program ends, so references to the
    // list or to its rows stay good. In ruta a slash separates the levels of the menu, so
    // "&Documentos/&Entradas" is Entradas inside Documentos, and an ampersand marks the letter for
    // the keyboard. Rows of one menu must spell ruta the same, ampersand included, since a
    // difference makes it another text; they also stand together here.
    static const QList<OpcionMenu> opciones = {
        accion("&Archivo", "&Configurar impresora...", "", Accion::ConfigurarImpresora, "ConfigurarImpresora"),
        accion("&Archivo", "&Salir", "Ctrl+S", Accion::Salir, "Salir"),
        accion("Edi&ción", "C&ortar", "Ctrl+X", Accion::Cortar, "Cortar"),
        accion("Edi&ción", "&Copiar", "Ctrl+C", Accion::Copiar, "Copiar"),
        accion("Edi&ción", "&Pegar", "Ctrl+V", Accion::Pegar, "Pegar"),
        pantalla("A&rtículos", "&Nuevo artículo", "Ctrl+A", 0, "TFNuevoarti", "NuevoArticulo"),
        pantalla("A&rtículos", "&Búsqueda artículos", "Ctrl+F2", 1, "TFBuscarti", "BusquedaArticulos", P::ModoConsulta),
        pantalla("A&rtículos", "&Ver movimiento", "Shift+F9", 141, "Tfconsinven", "VerMovimiento"),
        pantalla("A&rtículos", "&Errores de replicación", "", kSinOpcion, "Tferrreplica", "ErroresReplicacion",
                 P::Ninguna, true),
        registro("&Documentos/&Entradas", "&Registrar entradas", 10, "Tfentrada", 11, "Tfbuscentrada", "RegistrarEntradas"),
        pantalla("&Documentos/&Entradas", "&Busqueda de entradas", "Shift+F1", 11, "Tfbuscentrada", "BusquedaEntradas"),
        registro("&Documentos/&Salidas", "Registrar &salidas", 20, "TFSalidas", 21, "Tfbuscsalida", "RegistrarSalidas"),
        pantalla("&Documentos/&Salidas", "&Buscar salidas", "Shift+F2", 21, "Tfbuscsalida", "BuscarSalidas"),
        registro("&Documentos/&Traslados", "Realizar t&raslados", 30, "Tftraslado", 31, "Tfbusctraslado", "RealizarTraslados"),
        pantalla("&Documentos/&Traslados", "Consultar t&raslado", "Shift+F3", 31, "Tfbusctraslado", "ConsultarTraslado"),
        registro("&Documentos/&Ajustes", "Realizar aj&ustes a mercancia", 40, "Tfajustes", 41, "Tfbuscajuste", "RealizarAjustes"),
        pantalla("&Documentos/&Ajustes", "Buscar &ajustes", "Shift+F4", 41, "Tfbuscajuste", "BuscarAjustes"),
        registro("&Documentos/&Cambiar costo", "Realizar cambio costo", 44, "Tfcambcosto", 45, "Tfbusccambcosto",
                 "RealizarCambioCosto"),
        pantalla("&Documentos/&Cambiar costo", "Buscar cambio costo", "", 45, "Tfbusccambcosto", "BuscarCambioCosto"),
        registro("&Documentos/Ensa&mbles", "Ensamblar &productos", 50, "Tfensambles", 51, "Tfbuscensamble",
                 "EnsamblarProductos"),
        pantalla("&Documentos/Ensa&mbles", "Buscar &ensambles", "Shift+F5", 51, "Tfbuscensamble", "BuscarEnsambles"),
        registro("&Documentos/Dese&nsambles", "Desamblar &productos", 60, "Tfdesensambles", 61, "Tfbuscdesensamble",
                 "DesamblarProductos"),
        pantalla("&Documentos/Dese&nsambles", "Buscar &desensambles", "", 61, "Tfbuscdesensamble", "BuscarDesensambles"),
        registro("&Documentos/&Reservas", "&Hacer reserva mercancia", 70, "Tfreservas", 71, "Tfbuscreserva",
                 "HacerReserva", P::Ninguna, P::SinSeleccionReserva),
        pantalla("&Documentos/&Reservas", "Busqueda &reservas", "Shift+F7", 71, "Tfbuscreserva", "BusquedaReservas",
                 P::SinSeleccionReserva),
        pantalla_modulo("&Documentos/R&uteros", "&Legalizar ruteros", "FACTURACION", 141, "Tflegalizarruteros", "LegalizarRuteros"),
        registro("&Documentos/&Ordenes", "&Hacer orden mercancia", 80, "Tfordenmcia", 81, "Tfbuscordeninv",
                 "HacerOrden", P::SinConsolidadoOrden, P::SinSeleccionOrden),
        pantalla("&Documentos/&Ordenes", "Buscar &ordenes", "Shift+F8", 81, "Tfbuscordeninv", "BuscarOrdenes",
                 P::SinSeleccionOrden),
        pantalla("&Informes/&Catálogos", "&Artículos", "", 90, "Tfrngarticulos", "InfArticulos"),
        pantalla("&Informes/&Catálogos", "&Productos", "", 91, "Tfrngproductos", "InfProductos"),
        pantalla("&Informes/&Catálogos", "Códigos de &barras", "", 92, "Tfrngartbarras", "InfBarras"),
        pantalla("&Informes/&Catálogos", "Grupos &inventario", "", 93, "Tfrnggrupos", "InfGrupos"),
        pantalla("&Informes/&Catálogos", "&Marcas", "", 94, "Tfrngmarcas", "InfMarcas"),
        pantalla("&Informes/&Catálogos", "Bo&degas", "", 95, "Tfrngbodegas", "InfBodegas"),
        pantalla("&Informes/&Documentos", "Cro&nológico", "", 100, "Tfrngcronologico", "InfCronologico"),
        pantalla("&Informes/&Documentos", "Con&secutivos", "", 101, "Tfrngconsecutivoinv", "InfConsecutivos"),
        pantalla("&Informes/&Existencias", "E&xistencia", "", 110, "Tfrngexistencias", "InfExistencia"),
        pantalla("&Informes/&Existencias", "Existencia y cos&to", "", 111, "Tfrngcostos", "InfCostos"),
        pantalla("&Informes/&Existencias", "Ba&jo mínimo", "", 112, "Tfrngminimos", "InfMinimos"),
        pantalla("&Informes/&Existencias", "Dis&ponibilidad", "", 113, "Tfrngdisponibilidad", "InfDisponibilidad"),
        pantalla("&Informes/&Existencias", "R&otación", "", 114, "Tfrngrotacion", "InfRotacion"),
        pantalla("&Informes/&Existencias", "Re&servas", "", 115, "Tfrngreservas", "InfReservas"),
        pantalla("&Informes/&Existencias", "Or&denes", "", 116, "Tfrngordenes", "InfOrdenes"),
        pantalla("&Informes/&Existencias", "En t&ránsito", "", 117, "Tfrngtransito", "InfTransito"),
        pantalla("&Informes/&Existencias", "ABC del in&ventario", "", 118, "Tfrngabcinventa", "InfABC"),
        pantalla("&Informes/&Movimientos", "Mov. por artí&culo", "", 120, "Tfrngcomprarti", "InfMovArticulo"),
        pantalla("&Informes/&Movimientos", "&Kardex", "", 121, "Tfrngkardexarti", "InfKardex"),
        pantalla("&Informes/&Movimientos", "Comparati&vo", "", 122, "Tfrngcompara", "InfComparativo"),
        pantalla("&Informes/&Movimientos", "Doc. por artícu&lo", "", 123, "Tfrngcomproxart", "InfDocArticulo"),
        pantalla("Man&tenimiento", "&Grupos inventario", "", 130, "TFGrupinve", "MantGrupos"),
        pantalla("Man&tenimiento", "Mar&cas", "", 131, "TFMarcas", "MantMarcas"),
        pantalla("Man&tenimiento", "&Bodegas", "", 132, "TFBodega", "MantBodegas"),
        pantalla("Man&tenimiento", "&Numeración", "", 133, "TFConsecut", "MantNumeracion"),
        pantalla("Man&tenimiento", "&Terceros", "", 134, "Tfterceros", "MantTerceros", P::ModoConsulta),
        // The customers' search and hub (a third party's customer card), under the third parties' right.
        pantalla("Man&tenimiento", "Client&es", "", 134, "Tfbuscclie", "MantClientes", P::ModoConsulta),
        pantalla("Man&tenimiento", "&Interfaz contable", "", 137, "Tfinterfaces", "MantInterfaz"),
        pantalla("Man&tenimiento", "&Formatos impresión", "", 138, "Tfformatos", "MantFormatos"),
        pantalla("Man&tenimiento", "Im&portar", "", 135, "Tfimportarinv1", "MantImportar"),
        accion("Man&tenimiento", "E&xportar", "", Accion::EnMantenimiento, "MantExportar", 136),
        pantalla("Man&tenimiento", "&Recálculo de saldos", "", 139, "Tfchequeosaldos", "MantRecalculo"),
        pantalla("Man&tenimiento", "Bloqueo inventario", "", kSoloAdministrador, "Tfbloqueo", "MantBloqueo",
                 P::Ninguna, true),
        pantalla("Man&tenimiento", "Procedimientos usuario", "", 144, "Tfprocusr", "MantProcedimientos"),
        pantalla("&Ventana", "Mensaje", "Ctrl+M", kSinOpcion, "Tfmensaje", "VentanaMensaje"),
        accion("&Ventana", "&Organizar", "", Accion::Organizar, "VentanaOrganizar"),
        accion("&Ventana", "&Cerrar", "", Accion::CerrarVentana, "VentanaCerrar"),
        accion("&Ventana", "C&ascada", "", Accion::Cascada, "VentanaCascada"),
        accion("&Ventana", "Org. &Horizontalmente", "", Accion::Horizontal, "VentanaHorizontal"),
        accion("&Ventana", "Org. &Verticalmente", "", Accion::Vertical, "VentanaVertical"),
        accion("&Ventana", "&Minimizar todas", "", Accion::MinimizarTodas, "VentanaMinimizar"),
        accion("A&yuda", "&Contenido", "", Accion::Deshabilitada, "AyudaContenido"),
        accion("A&yuda", "&Búsqueda", "", Accion::Deshabilitada, "AyudaBusqueda"),
        accion("A&yuda", "&Acerca de", "", Accion::AcercaDe, "AcercaDe"),
        pantalla("A&yuda", "&Evento de soporte", "", kSinOpcion, "Tfsoporte", "EventoSoporte"),
        pantalla("A&yuda", "&Informe de la visita", "", kSinOpcion, "Tfinfovisita", "InformeVisita"),
    };
    return opciones;
}

const QList<OpcionMenu> &botones_panel_izquierdo()
{
    using P = Preparacion;
    // The rows have no ruta because they are buttons and not menu entries. The document rows
    // repeat the options, screens and preparations of the main menu, so "BtReservas" carries 70
    // with 71 and SinSeleccionReserva just like "HacerReserva". The names differ, with the prefix
    // Bt, so a button and its menu entry can be told apart.
    static const QList<OpcionMenu> botones = {
        pantalla("", "Artíc&ulos", "", 1, "TFBuscarti", "BtArticulos", P::ModoConsulta),
        registro("", "E&ntradas", 10, "Tfentrada", 11, "Tfbuscentrada", "BtEntradas"),
        registro("", "&Salidas", 20, "TFSalidas", 21, "Tfbuscsalida", "BtSalidas"),
        registro("", "Tras&lados", 30, "Tftraslado", 31, "Tfbusctraslado", "BtTraslados"),
        registro("", "A&justes", 40, "Tfajustes", 41, "Tfbuscajuste", "BtAjustes"),
        registro("", "&Ensambles", 50, "Tfensambles", 51, "Tfbuscensamble", "BtEnsambles"),
        registro("", "Desensam&bles", 60, "Tfdesensambles", 61, "Tfbuscdesensamble", "BtDesensambles"),
        registro("", "Reser&vas", 70, "Tfreservas", 71, "Tfbuscreserva", "BtReservas", P::Ninguna, P::SinSeleccionReserva),
        registro("", "&Orden Inventario", 80, "Tfordenmcia", 81, "Tfbuscordeninv", "BtOrdenInventario",
                 P::SinConsolidadoOrden, P::SinSeleccionOrden),
        registro("", "&Cambiar costo", 44, "Tfcambcosto", 45, "Tfbusccambcosto", "BtCambiarCosto"),
        // "&Orden Inventario" takes Alt+O; the production button takes Alt+P so that both answer the keyboard.
        pantalla("", "Orden &Producción", "", kSinOpcion, "Tfmnuproduc", "BtProduccion"),
        accion("", "&Mantenimiento ", "", Accion::MenuMantenimiento, "BtMantenimiento"),
        pantalla("", "In&formes", "", kSinOpcion, "Tfmnuinformes", "BtInformes"),
    };
    return botones;
}

const QList<OpcionMenu> &botones_panel_superior()
{
    // "BtInventario" is the same screen and option as "VerMovimiento" in the main menu, under
    // another title. "BtMinyMax" is a command and not a screen, yet it carries an option of its
    // own, 142.
    static const QList<OpcionMenu> botones = {
        pantalla("", "Mov. x articulo", "", 140, "Tfconsmovcons", "BtMovxarticulo"),
        accion("", "Min y Max", "", Accion::MinYMax, "BtMinyMax", 142),
        pantalla("", "Req.Producto", "", 143, "Tfreqproduccion", "BtReqProducto"),
        pantalla("", "Inventario", "", 141, "Tfconsinven", "BtInventario"),
    };
    return botones;
}

const QList<OpcionMenu> &botones_menu_mantenimiento()
{
    using P = Preparacion;
    // TFMenumant uses titulo as the text of the button, nombre as its object name and pantalla to
    // decide whether it is enabled. So each nombre must be unique in this list, because
    // TFMenumant::boton finds a button by it, and each row has to name a screen: one made with
    // accion() would leave pantalla unset. "BtTerceros" and "BtClientes" share option 134 on
    // purpose, as their entries in the main menu do.
    static const QList<OpcionMenu> botones = {
        pantalla("", "&Grupos inventario", "", 130, "TFGrupinve", "BtGrupos"),
        pantalla("", "Mar&cas", "", 131, "TFMarcas", "BtMarcas"),
        pantalla("", "&Bodegas", "", 132, "TFBodega", "BtBodegas"),
        pantalla("", "&Numeración", "", 133, "TFConsecut", "BtNumeracion"),
        pantalla("", "&Terceros", "", 134, "Tfterceros", "BtTerceros", P::ModoConsulta),
        pantalla("", "Client&es", "", 134, "Tfbuscclie", "BtClientes", P::ModoConsulta),
        pantalla("", "&Interfaz contable", "", 137, "Tfinterfaces", "BtInterfaz"),
        pantalla("", "&Formatos impr.", "", 138, "Tfformatos", "BtFormatos"),
        pantalla("", "Im&portar", "", 135, "Tfimportarinv1", "BtImportar"),
        pantalla("", "&Listas artículos", "", 136, "Tflistart", "BtListas"),
        pantalla("", "&Recálculo saldos", "", 139, "Tfchequeosaldos", "BtRecalculo"),
    };
    return botones;
}
