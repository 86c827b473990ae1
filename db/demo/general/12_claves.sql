-- Demo installation: the demo users' passwords, as the README gives them (ADMIN "velquor",
-- BODEGUERO "bodega", JEFECOMPRA "compras"), stored as Argon2id hashes like every password ("velquor-db password"
-- changes them).
update or insert into USUARIO_CLAVE (USUA_COD, USCL_HASH) values ('ADMIN', '$argon2id$v=19$m=65536,t=2,p=1$ZPRANIIqw8R4ILhSD+g2fQ$ZzhNzscLbkkCdfLlnIlsL169eKHAVLhCtfYUTXUYujA') matching (USUA_COD);
update or insert into USUARIO_CLAVE (USUA_COD, USCL_HASH) values ('BODEGUERO', '$argon2id$v=19$m=65536,t=2,p=1$1h3wfNt6aLZX0FKEKqoY7w$oiZWWhm8Tv/cDGO6VhTGDWwuuQS3yyIm8UAsATIiKp0') matching (USUA_COD);
update or insert into USUARIO_CLAVE (USUA_COD, USCL_HASH) values ('JEFECOMPRA', '$argon2id$v=19$m=65536,t=2,p=1$qvp4ZW4rf+PDOJQ/R78Z2w$uOwtpOspk2R18uDlfc/CIkdI/coMF4a7SKSeAbMhEzY') matching (USUA_COD);
