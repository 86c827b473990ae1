/*
 * Builds the text of one SQL update that copies the account columns of family 10 onto family ZZ,
 * column by column. Nothing is executed here: the caller runs the returned text on its own
 * connection, once both family rows exist and before it saves an exit that counts on those
 * accounts. The copy is a snapshot, so a later change to family 10 reaches ZZ only when the
 * statement is run again.
 */
#pragma once

// The accounts the exit tests' family (ZZ) posts to: those of the demo's detergents (family 10), so a
// saved exit gets its voucher.

#include <QString>

namespace salida_fixture {

// The statement (run by the owner).
inline QString cuentas_de_familia()
{
    // The assignments replace the single %1, so the where clause after it still limits the update
    // to ZZ. Each column gets its own one-value subselect: if family 10 holds X in FAIN_CTAINV, ZZ
    // ends with X there. Without a family 10 row every subselect gives null and ZZ's accounts are
    // blanked without an error; without a ZZ row nothing is updated, also silently. Reading 10
    // while writing ZZ keeps source and target apart, so a repeated run gives the same result. A
    // new account column needs its own pair here, with the same name on both sides.
    return QStringLiteral("update FAMILIA_INVENTARIO z set %1 where z.FAIN_COD = 'ZZ'")
             .arg(QStringLiteral("FAIN_CTAINV = (select f.FAIN_CTAINV from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAVNT = (select f.FAIN_CTAVNT from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTADEV = (select f.FAIN_CTADEV from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVAC = (select f.FAIN_CTAIVAC from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVAV = (select f.FAIN_CTAIVAV from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTACMP = (select f.FAIN_CTACMP from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTACOS = (select f.FAIN_CTACOS from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARTFV = (select f.FAIN_CTARTFV from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARTFC = (select f.FAIN_CTARTFC from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVADV = (select f.FAIN_CTAIVADV from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVADC = (select f.FAIN_CTAIVADC from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAINVNIIF = (select f.FAIN_CTAINVNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAVTANIIF = (select f.FAIN_CTAVTANIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTADEVNIIF = (select f.FAIN_CTADEVNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVACNIIF = (select f.FAIN_CTAIVACNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVAVNIIF = (select f.FAIN_CTAIVAVNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTACMPNIIF = (select f.FAIN_CTACMPNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTACOSNIIF = (select f.FAIN_CTACOSNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARTFVNIIF = (select f.FAIN_CTARTFVNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARTFCNIIF = (select f.FAIN_CTARTFCNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVDVNIIF = (select f.FAIN_CTAIVDVNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTAIVDCNIIF = (select f.FAIN_CTAIVDCNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARTCRNIIF = (select f.FAIN_CTARTCRNIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10'), "
                                "FAIN_CTARICANIIF = (select f.FAIN_CTARICANIIF from FAMILIA_INVENTARIO f where f.FAIN_COD = '10')"));
}

}  // namespace salida_fixture
