#pragma once

// Tfdm: the main data module. The first object the program creates and the one every screen and
// every other data module uses: the connections, the configuration cache, the one error handler,
// the status line messages, the audit rows and the hand-off fields through which screens pass
// values to each other.

#include "platform/db/clientdataset.h"
#include "platform/db/database.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <memory>

namespace ui {
class StatusLine;
}

class Tfdm : public QObject {
    Q_OBJECT

public:
    explicit Tfdm(QObject *parent = nullptr);   // DataModuleCreate: touches no database
    ~Tfdm() override;

    // --- connections ---------------------------------------------------------------------------
    db::Connection Velquor{QStringLiteral("Velquor")};        // the company database
    db::Connection ConGeneral{QStringLiteral("ConGeneral")};  // users and companies
    db::Connection ConReplica{QStringLiteral("ConReplica")};  // another company, on demand
    // The stock-query company's connection lives in the item data module; it registers it here so
    // that the start-up can open it without knowing that module.
    db::Connection *Compania2 = nullptr;

    // Sets the connection's login and the session variable of the program user on every connect.
    // On the embedded engine the connection also asks for the program's page cache (below).
    void prepare_conexion(db::Connection &conexion, const QString &base, const QString &usuario, const QString &clave);
    // The page cache of each of the program's attachments on the embedded engine, in pages of the
    // database (8 KB: 64 MB). Each attachment of the embedded engine has a cache of its own, and the
    // engine pays for every page of it when it attaches and again when it detaches, used or not
    // (on the large company about 7 ms of processor per thousand pages: 16,384 pages cost about
    // 0.11 s more than 2,048, 8,192 about 0.05 s more). 8,192 pages hold what a large document's
    // save changes until its commit writes it, in page order: with 2,048 the pages it changed were
    // written one by one as they left the cache, each waiting for the disk (docs/architecture.md,
    // "Start-up").
    static constexpr int PaginasCache = 8192;

    // --- login values (written by the main window's start-up) ----------------------------------
    QString modulo_actual;
    QString usuario_actual;
    QString nombre_usuario;
    int agencia_usuario = 0;
    int duracion_busquedas = 0;
    QString color_ventana;
    std::array<QString, 15> nombres_meses;   // 1..14

    // --- hand-off fields -----------------------------------------------------------------------
    QString articulo_buscado;
    QString articulo_ficha;
    QString familia_ficha, grupo_ficha, tarifa_ficha;
    QString articulo_existencias, fecha_consulta, bodega_lotes, lote_seleccionado;
    QString fecha_documento;
    QString tipo_documento_consulta, id_documento_consulta;
    QString tipo_documento_destino;
    QString fecha_inicial_consulta, fecha_final_consulta;
    int id_consolidacion = 0;
    QString tipo_documento_seleccionado, prefijo_seleccionado, numero_seleccionado;
    bool modo_consulta = false;
    bool seleccion_modal = false;
    bool filtro_busqueda_articulos = false;
    QString orden_busqueda_articulos;
    bool seleccion_reserva = false, seleccion_orden_inventario = false;
    bool recargar_al_activar = false;
    bool terceros_solo_lectura = false;
    QString articulo_seleccionado;
    bool mostrar_contabilizacion = false;
    int tipo_documento_contabilizar = 0, id_documento_contabilizar = 0;
    bool sin_mensaje_consulta = false;
    QString asunto_correo, adjunto_correo, nit_correo;
    int id_mensaje_correo = 0;
    bool filtro_correos_tercero = false;
    QString id_mensaje_respuesta, autor_mensaje_respuesta;
    // Print layouts: the layout the list of layouts hands to the modify screen, and the modify
    // screen to the move dialog.
    int tipo_formato = 0;
    QString prefijo_formato;
    // The document the layout editor's "F8: Vista previa" prints: the print screen of that type,
    // opened right after, prints this document instead of its area's current one and sets the
    // type back to 0.
    int tipo_documento_vista_previa = 0;
    qint64 id_documento_vista_previa = 0;

    // The inventory import wizard: what steps 1 and 2 chose, read by step 3. Kind: 0 items, 1 groups
    // and subgroups, 2 brands, 3 opening stock. File type: 0 fixed width, 1 delimited. Encoding of the
    // file: 0 detected, 1 UTF-8, 2 Windows-1252.
    int tipo_importacion = 0;
    QString prefijo_importacion, numero_importacion, bodega_importacion;
    QDate fecha_importacion;
    int formato_archivo_importacion = 1;
    QString archivo_importacion, separador_importacion, delimitador_importacion;
    int codificacion_importacion = 0;

    int tamano_paquete = 1000;   // records fetched per request by every record set

    // --- configuration -------------------------------------------------------------------------
    // (Re)loads the whole CONFIGURACION table into memory.
    void cargue_configuracion();
    // The value of (module, category, property), compared exactly. A missing row shows
    // "No se encontró la configuración " + property and gives an empty text.
    void configuracion(const QString &modulo, const QString &categoria, QString &valor, const QString &propiedad);
    QString configuracion(const QString &modulo, const QString &categoria, const QString &propiedad);
    bool configuracion_cargada() const { return configuracionCargada_; }

    // --- record sets of the screens ------------------------------------------------------------
    // Walks the component's children (and theirs): every record set gets the packet size, the
    // fetch text of the status line, the display names of NOMBRES_CAMPOS and the one error handler.
    void ConfigurarProviders(QObject *component);
    void ConfigurarDataSet(db::ClientDataSet &dataset);
    QString nombre_campo(const QString &columna);

    // --- errors --------------------------------------------------------------------------------
    // The three entry points share one body: an apply error of a record set (with its provider), a
    // post / edit / delete error of a record set, and any error nothing else caught.
    void ManejarError(const db::DataSetError &error, const db::ClientDataSet *dataset = nullptr);
    void ManejarClientError(const db::DataSetError &error, const db::ClientDataSet *dataset = nullptr);
    void ENoManejada(const QString &mensaje, const QList<int> &codigos = {});
    // The same with where it happened in front ("Línea 4: "), before the translated text too.
    void ENoManejada(const QString &prefijo, const QString &mensaje, const QList<int> &codigos);
    void ENoManejada(const std::exception &error);
    // The text of the error dialog for a database error outside a record set.
    // Known engine codes get the program's Spanish words; any other engine error is told as
    // "error de la base de datos número N" with its code, never in the engine's English.
    // A value the database cannot take names its field by the field's caption (titulos_en_mensaje),
    // the display names of `dataset` first when the value came from a record set.
    static QString traduzca_error(const QString &mensaje, const QList<int> &codigos,
                                  const db::ClientDataSet *dataset = nullptr);
    // A message of the client layer about a value the database cannot take (a text too long for its
    // field, characters it cannot hold), which names the field by its column ("el campo SALI_CONC",
    // "(campo TEXTO)") or a parameter by its position ("el parámetro 2"), with the field told by its
    // caption: the record set's display name for it, else the company's name for the column
    // (NOMBRES_CAMPOS). A column with neither, or a parameter's position, means nothing to the user
    // and is left out of the text ("El texto es demasiado largo: tiene 70 caracteres y caben 60.").
    static QString titulos_en_mensaje(const QString &mensaje, const db::ClientDataSet *dataset = nullptr);
    // The engine code a clerk is shown for an error the program has no words for.
    static int codigo_motor(const QList<int> &codigos);
    // What the user is told when a record set refuses an edit, a post or a delete: worded from the
    // refusal's reason, never from the set's own (English) text.
    QString texto_de_rechazo(const db::DataSetError &error, const db::ClientDataSet *dataset);
    // The line appended to ERRORES.TXT (without the line end).
    QString linea_error(const QString &mensaje) const;

    // --- status line ---------------------------------------------------------------------------
    void setStatusLine(ui::StatusLine *linea) { statusLine_ = linea; }
    ui::StatusLine *statusLine() const { return statusLine_; }
    void mostrar_advertencia(const QString &mensaje);
    void mostrar_alerta(const QString &mensaje);
    void mostrar_mensaje();
    void quitar_mensaje();

    // --- users and audit -----------------------------------------------------------------------
    enum class Acceso { Entrada, Salida };
    void grabe_auditoria(Acceso acceso);
    // The user's name in the general database; "Nombre de usuario incorrecto" and empty when unknown.
    QString valide_usuario(const QString &usuario);
    // The annulment reason of a document, as the consultation and print screens show it.
    QString razon_anulacion(int tipo, int id);
    // Fills the reason of the audit row the database wrote when the document was annulled ('A')
    // or deleted ('D').
    void grabe_razon(int tipo, int id, const QString &operacion, const QString &razon, int motivo = 0);

    // The installation folder and ERRORES.TXT in it.
    QString archivo_errores() const;

    // --- login (dm_ingreso.cpp) ------------------------------------------------------------------
    // What the start-up found: the login values the main window keeps and shows.
    struct ResultadoIngreso {
        bool correcto = false;
        QString codigo_compania, usuario_conexion, ubicacion_bd, clave_conexion;
        bool usuario_administrador = false;
        QString nombre_compania, direccion_compania, telefonos_compania, nit_compania, encabezado_compania;
        QByteArray logo_compania;
        QString revision;      // the database's revision date as text
        int color = 0;         // the value of "COLOR VENTANA PRINCIPAL"
        bool color_leido = false;
        QString compania_mostrada;   // GENERAL/GENERAL "NOMBRE COMPAÑIA"
        QString agencia_mostrada;    // "<id>-<name>" of the user's branch, empty without one
    };
    // The whole login from the command line ("ENTRADA", user, company, scrambled password,
    // optional location): arguments checked, the password verified (by the program against its
    // hash on the embedded engine, by the server's own authentication on a server), the company
    // and general databases connected, configuration loaded, entry audit row written and the user
    // checked in both databases. Messages go through the dialogs and the error handler; a wrong
    // password or a malformed argument connects nothing and writes no audit row.
    ResultadoIngreso inicie_sesion(const QStringList &parametros);
    // Closes every connection of the session (after a failed start and at the end).
    void cierre_conexiones();
    // The role the program's users work through: the database grants their rights to it.
    static QString rol_programa();
    // True when the location is reached through a Firebird server ("host:/path").
    static bool ubicacion_en_servidor(const QString &ubicacion);
    // Path helpers of the login: <location>/datos/<company>/velquor.fdb and <location>/datos/general.fdb.
    static QString base_compania(const QString &ubicacion, const QString &compania);
    static QString base_general(const QString &ubicacion);
    // A company code that can name a folder and a COMP_COD (one to three letters, digits or "_").
    static bool codigo_compania_valido(const QString &codigo);
    // The longest user code the users' tables hold.
    static constexpr int LargoUsuario = 10;

    // --- access rights (dm_acceso.cpp) -----------------------------------------------------------
    // An administrator passes every check; otherwise the user's ACCESO_USUARIO row must say "S".
    bool valide_acceso(const QString &modulo, int opcion);
    bool acceso_editacomproba(const QString &usuario, const QString &modulo, int opcion);
    // Set by the main window's start-up from USUA_ADMIN.
    bool usuario_administrador = false;

    // --- document numbering (dm_numeracion.cpp) ------------------------------------------------
    static QString complete_numero(const QString &texto);
    static QString complete_numero_n(const QString &texto, int ancho);
    bool existe_numero(int tipo, const QString &prefijo, const QString &numero);
    // `numero` is the number field's text; it may be advanced to the first free number.
    bool valide_numero(int tipo, const QString &prefijo, const QString &siguiente, QString &numero);
    QString num_documento(int tipo, int id);
    void numero_documento(int tipo, int id, QString &numero, QString &prefijo);
    void registre_prefijo(int tipo);
    // The found-id slots of the area data modules, registered by each of them when it is created:
    // existe_numero writes the id it found into the slot of the type, valide_numero clears them all.
    void registre_ranura(int tipo, QString *ranura);
    void registre_ranura_adicional(QString *ranura);   // cleared by valide_numero only
    void limpie_ranuras();
    // The found-id slot of a document type; null when no data module registered one.
    QString *ranura(int tipo) const { return ranuras_.value(tipo); }

    // --- date locks (dm_bloqueos.cpp) ----------------------------------------------------------
    // Checks a document date against the company lock and the future-days limit; corrects it.
    void valide_fecha(QDate &fecha);

    // --- amounts in words and small helpers (dm_letras.cpp) -------------------------------------
    QString numero_a_letras(const db::Decimal &monto);
    // The printer of a logical name in impresoras.cfg; `impresora` unchanged when the file cannot be read.
    void nombre_impresora(const QString &nombre_logico, QString &impresora);
    QString nombre_tipo(int tipo);

private:
    void escriba_error(const QString &mensaje);
    bool acceso_usuario(const QString &usuario, const QString &modulo, int opcion);
    void muestre_error(const QString &texto);
    int duracion_advertencias();

    QHash<QString, QString> configuracion_;
    bool configuracionCargada_ = false;
    QHash<QString, QString> nombresCampos_;
    std::unique_ptr<db::CachedQuery> consultaAcceso_;
    QHash<int, QString *> ranuras_;
    QList<QString *> ranurasAdicionales_;
    bool nombresCargados_ = false;
    ui::StatusLine *statusLine_ = nullptr;
};

extern Tfdm *fdm;
