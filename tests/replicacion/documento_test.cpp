// The document copies: a stock entry of company 001 copied as an entry into the company that holds
// its warehouse's stock, found there again by its reference, and its annulment carried over, queued
// while that company cannot be reached.

#include "documentos.h"
#include "fixture.h"

namespace {

class DocumentoTest : public ReplicaTest {
protected:
    void SetUp() override
    {
        ReplicaTest::SetUp();
        for (const QString &cia : {QStringLiteral("001"), QStringLiteral("002")})
            tablasDocumentos(loc, loc.companyPath(cia));
    }
    // An entry of warehouse 01 with two lines.
    qint64 entrada(qint64 id, const QString &numero, const QString &bodega = QStringLiteral("01"))
    {
        exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_IMPTOS, "
                            "ENTR_NOMTERC, ENTR_OBS, TERC_NIT, ENTR_USUARIO, ENTR_CONC, ENTR_ANULADO) values "
                            "(?, 11, 'EA', ?, ?, '2026-12-14', 'N', 'PROVEEDOR S.A.', 'llegó ''bien''', '900123', 'ADMIN', 'Compra', 'N')"),
             {id, bodega, numero});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, "
                            "ENDE_COSTO, ENDE_TOTAL, ENDE_IVAPORC) values (?, 1, '100101', ?, 5, 'UND', 1, 1000, 5000, 19)"),
             {id, bodega});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, "
                            "ENDE_COSTO, ENDE_TOTAL, ENDE_LOTE) values (?, 2, '100102', ?, 2, 'PACA', 12, 11000, 22000, 'L1')"),
             {id, bodega});
        return id;
    }
    void bodega(const QString &replica, const QString &prefijo = QStringLiteral("RE"))
    {
        exec(QStringLiteral("update BODEGA set BODE_REPLICA = ?, BODE_PREFENTREP = ?, BODE_PREFSALREP = 'RS' where BODE_COD = '01'"),
             {replica, prefijo});
    }
    TReplicador::Documento documento(qint64 id)
    {
        TReplicador r = replicador();
        return r.lea_documento(u'E', false, id, QStringLiteral("Ent No."));
    }
    QStringList copias()
    {
        return filasEn(QStringLiteral("002"), QStringLiteral("select PREF_PRE, ENTR_NUMERO, ENTR_CONC, ENTR_REFER, ENTR_TIPOREF, ENTR_IDREF, "
                                                             "ENTR_ANULADO, ENTR_OBS, ENTR_USUARIO from ENTRADAS order by ENTR_ID"));
    }
};

TEST_F(DocumentoTest, AnEntryIsCopiedOnceAndFoundAgainByItsReference)
{
    bodega(QStringLiteral("002"));
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    const TReplicador::Documento doc = documento(41);
    EXPECT_EQ(doc.referencia(), QStringLiteral("EA000007"));
    EXPECT_EQ(doc.lineas.size(), 2);

    const TReplicador::Resultado r = rep.replique_documento(doc);
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.replicadas, QStringList{loc.companyPath(QStringLiteral("002"))});
    EXPECT_TRUE(cola().isEmpty());
    EXPECT_EQ(copias(), QStringList{QStringLiteral("RE|000007|Ent No.EA000007|EA000007|11|41|N|llegó 'bien'|ADMIN")});
    EXPECT_EQ(filasEn(QStringLiteral("002"), QStringLiteral("select ENDE_ITEM, ARTI_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_LOTE, ENDE_FACTOR, ENDE_COSTO, "
                                                            "ENDE_TOTAL, ENDE_ANULADO, ENDE_TRANSMIT from ENTRADAS_DETALLE order by ENDE_ITEM")),
              (QStringList{QStringLiteral("1|100101|5|UND||1|1000|5000|N|N"), QStringLiteral("2|100102|2|PACA|L1|12|11000|22000|N|N")}));

    // The second time: found by the document it comes from and the prefix; only the reminder.
    const TReplicador::Resultado otra = rep.replique_documento(doc);
    ASSERT_EQ(otra.mensajes.size(), 1);
    EXPECT_EQ(otra.mensajes[0].tipo, TReplicador::Mensaje::Tipo::Recordatorio);
    EXPECT_EQ(otra.mensajes[0].texto, QStringLiteral("Ya se encontró la entrada."));
    EXPECT_EQ(copias().size(), 1);
    EXPECT_TRUE(cola().isEmpty());
    TReplicador::muestre(otra);
    EXPECT_EQ(linea.text(), ui::StatusLine::reminderPrefix() + QStringLiteral("Ya se encontró la entrada."));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(DocumentoTest, TheTargetAndPrefixFollowTheWarehouse)
{
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    const TReplicador::Documento doc = documento(41);
    QString base, prefijo;
    struct Caso {
        QString replica, prefijo_bodega, config;
        QString base, prefijo;
    };
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    const Caso casos[] = {
        // The warehouse's company, with its prefix, or the document's own when it has none.
        {QStringLiteral("002"), QStringLiteral("RE"), {}, b2, QStringLiteral("RE")},
        {QStringLiteral("002"), {}, {}, b2, QStringLiteral("EA")},
        // A text with a colon is the database path itself, nothing added.
        {QStringLiteral("servidor:/datos/otra/velquor.fdb"), QStringLiteral("RE"), {}, QStringLiteral("servidor:/datos/otra/velquor.fdb"),
         QStringLiteral("RE")},
        // No company on the warehouse: the stock company of the configuration, with the warehouse's
        // prefix, or the document's own when it has none (a copy always has a prefix).
        {{}, QStringLiteral("RE"), QStringLiteral("002"), b2, QStringLiteral("RE")},
        {{}, {}, QStringLiteral("002"), b2, QStringLiteral("EA")},
        // Nowhere at all.
        {{}, {}, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.replica + u'/' + c.config).toStdString());
        bodega(c.replica, c.prefijo_bodega);
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", c.config}});
        rep.destino_documento(doc, base, prefijo);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(prefijo, c.prefijo);
    }
    // Nowhere: nothing copied, nothing queued.
    EXPECT_TRUE(rep.replique_documento(doc).mensajes.isEmpty());
    EXPECT_TRUE(cola().isEmpty());
}

TEST_F(DocumentoTest, AnUnreachableStockCompanyKeepsTheEntryQueuedWithItsPath)
{
    // A server that is not there (the text is the path, nothing added) and a company without database.
    const struct {
        QString replica, base;
    } casos[] = {{QStringLiteral("127.0.0.1/1:/no/existe/velquor.fdb"), QStringLiteral("127.0.0.1/1:/no/existe/velquor.fdb")},
                 {QStringLiteral("099"), loc.companyPath(QStringLiteral("099"))}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.replica.toStdString());
        const QString &base = c.base;
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        exec(QStringLiteral("delete from ENTRADAS_DETALLE"));
        exec(QStringLiteral("delete from ENTRADAS"));
        bodega(c.replica);
        entrada(41, QStringLiteral("000007"));
        TReplicador rep = replicador();
        const TReplicador::Resultado r = rep.replique_documento(documento(41));
        EXPECT_EQ(r.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base});
        EXPECT_EQ(cola(), QStringList{QStringLiteral("INVEEA000007@") + base});
        EXPECT_TRUE(copias().isEmpty());
    }
}

TEST_F(DocumentoTest, AnAnnulmentWaitsWhileTheStockCompanyIsDownAndIsCarriedOverLater)
{
    bodega(QStringLiteral("002"));
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    ASSERT_TRUE(rep.replique_documento(documento(41)).mensajes.isEmpty());
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 41"));

    // The stock company is down: its file is not where it was.
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    ASSERT_TRUE(QFile::rename(b2, b2 + QStringLiteral(".fuera")));
    const TReplicador::Resultado r = rep.anule_replica(documento(41));
    EXPECT_EQ(r.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + b2});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVeEA000007@") + b2});
    EXPECT_EQ(value(QStringLiteral("select RPAE_ID from REPLICA_ARTICULO_ESTADO")).toInt(), 41);
    // The database stamps the row and leaves it pending.
    EXPECT_EQ(value(QStringLiteral("select RPAE_OK || '|' || RPAE_FECHA from REPLICA_ARTICULO_ESTADO where RPAE_HORA is not null")).toString(),
              QStringLiteral("N|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // Up again: the copy found by its reference and the "Ent" of its concept is annulled.
    ASSERT_TRUE(QFile::rename(b2 + QStringLiteral(".fuera"), b2));
    const TReplicador::Resultado s = rep.anule_replica(documento(41));
    EXPECT_TRUE(s.mensajes.isEmpty()) << s.textos().join(" | ").toStdString();
    EXPECT_EQ(copias(), QStringList{QStringLiteral("RE|000007|Ent No.EA000007|EA000007|11|41|S|llegó 'bien'|ADMIN")});

    // Without a company on the warehouse nor in the configuration nothing is carried over.
    exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
    bodega(QString());
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""}});
    const TReplicador::Resultado t = rep.anule_replica(documento(41));
    EXPECT_TRUE(t.mensajes.isEmpty());
    EXPECT_TRUE(t.replicadas.isEmpty());
    EXPECT_TRUE(cola().isEmpty());
}

// An entry's annulment for the stock company ("INV") and an exit's annulment of the entry it wrote in
// another company wait under the same id and letter: the queue's key holds the company, so both keep
// their document's id, neither row overwrites the other, whichever came first, and each queued again
// stays one row.
TEST_F(DocumentoTest, AnEntrysAnnulmentAndAnExitsRowUnderTheSameIdKeepApart)
{
    bodega(QStringLiteral("002"));
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    ASSERT_TRUE(rep.replique_documento(documento(41)).mensajes.isEmpty());
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 41"));
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    const QString b3 = loc.companyPath(QStringLiteral("003"));
    const QString fila_salida = QStringLiteral("003eSA000041@") + b3;
    const QString fila_entrada = QStringLiteral("INVeEA000007@") + b2;
    const auto clave = [this](const QString &cia) {
        return value(QStringLiteral("select RPAE_ID from REPLICA_ARTICULO_ESTADO where RPAE_CIA = ?"), {cia}).toInt();
    };
    ASSERT_TRUE(QFile::rename(b2, b2 + QStringLiteral(".fuera")));
    for (const bool salida_primero : {true, false}) {
        SCOPED_TRACE(salida_primero ? "the exit's row first" : "the entry's row first");
        exec(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO"));
        const auto salida = [&] { rep.registre_pendiente_id(41, u'e', QStringLiteral("SA000041"), QStringLiteral("003"), b3); };
        const auto anulacion = [&] { EXPECT_EQ(rep.anule_replica(documento(41)).pendientes, QStringList{b2}); };
        for (int vez = 0; vez < 2; ++vez) {
            if (salida_primero) {
                salida();
                anulacion();
            } else {
                anulacion();
                salida();
            }
        }
        QStringList filas = cola();
        filas.sort();
        EXPECT_EQ(filas, (QStringList{fila_salida, fila_entrada}));
        // Both keep the document's id.
        EXPECT_EQ(clave(QStringLiteral("003")), 41);
        EXPECT_EQ(clave(QStringLiteral("INV")), 41);
    }
    ASSERT_TRUE(QFile::rename(b2 + QStringLiteral(".fuera"), b2));
}

// A warehouse without a stock company of its own: the copy goes to the configured stock company under
// the document's own prefix, and its annulment follows it there.
TEST_F(DocumentoTest, AnEntryCopiedToTheConfiguredCompanyIsAnnulledThere)
{
    bodega(QString(), QString());
    setConfigs({{"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "002"}});
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    const QString b2 = loc.companyPath(QStringLiteral("002"));
    const TReplicador::Resultado r = rep.replique_documento(documento(41));
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.replicadas, QStringList{b2});
    EXPECT_EQ(copias(), QStringList{QStringLiteral("EA|000007|Ent No.EA000007|EA000007|11|41|N|llegó 'bien'|ADMIN")});

    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 41"));
    const TReplicador::Resultado a = rep.anule_replica(documento(41));
    EXPECT_TRUE(a.mensajes.isEmpty()) << a.textos().join(" | ").toStdString();
    EXPECT_EQ(a.replicadas, QStringList{b2});
    EXPECT_EQ(copias(), QStringList{QStringLiteral("EA|000007|Ent No.EA000007|EA000007|11|41|S|llegó 'bien'|ADMIN")});
    EXPECT_TRUE(cola().isEmpty());

    // Down: the annulment of another copy there waits in the queue with the configured company's path.
    entrada(42, QStringLiteral("000008"));
    ASSERT_TRUE(rep.replique_documento(documento(42)).mensajes.isEmpty());
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 42"));
    ASSERT_TRUE(QFile::rename(b2, b2 + QStringLiteral(".fuera")));
    const TReplicador::Resultado d = rep.anule_replica(documento(42));
    ASSERT_TRUE(QFile::rename(b2 + QStringLiteral(".fuera"), b2));
    EXPECT_EQ(d.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + b2});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVeEA000008@") + b2});
}

// A warehouse whose stock company is named by "server:path": reached through that server, with the
// replication user's kept password.
TEST_F(DocumentoTest, AServerAndPathReachTheStockCompanyThroughTheServer)
{
    const QString servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
    if (servidor.isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    setConfigs({{"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS",
                 qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"))}});
    ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD")));
    const QString base = servidor + u':' + loc.companyPath(QStringLiteral("002"));
    bodega(base);
    entrada(41, QStringLiteral("000007"));
    TReplicador rep = replicador();
    const TReplicador::Resultado r = rep.replique_documento(documento(41));
    EXPECT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.replicadas, QStringList{base});
    EXPECT_TRUE(cola().isEmpty());
    dm.ConReplica.close();
    EXPECT_EQ(copias().size(), 1);

    // A wrong password is refused by the server: the copy waits in the queue.
    ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), QStringLiteral("no-es-la-clave")));
    entrada(42, QStringLiteral("000008"));
    const TReplicador::Resultado m = rep.replique_documento(documento(42));
    EXPECT_EQ(m.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVEEA000008@") + base});
}

TEST_F(DocumentoTest, ARefusedLineLeavesNoHalfDocument)
{
    bodega(QStringLiteral("002"));
    entrada(41, QStringLiteral("000007"));
    // The stock company does not know the second line's item.
    exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ESAR_COD) values ('ZL1', 'SOLO AQUI', 'A')"));
    exec(QStringLiteral("update ENTRADAS_DETALLE set ARTI_COD = 'ZL1' where ENDE_ITEM = 2"));
    TReplicador rep = replicador();
    const TReplicador::Resultado r = rep.replique_documento(documento(41));
    ASSERT_EQ(r.mensajes.size(), 1);
    EXPECT_EQ(r.mensajes[0].tipo, TReplicador::Mensaje::Tipo::Error);
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(valueEn(QStringLiteral("002"), QStringLiteral("select count(*) from ENTRADAS_DETALLE")).toInt(), 0);
    EXPECT_EQ(cola(), QStringList{QStringLiteral("INVEEA000007@") + loc.companyPath(QStringLiteral("002"))});
}

}  // namespace
