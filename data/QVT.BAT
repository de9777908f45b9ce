@ECHO OFF
REM Avvio del sistema: il titolo, poi il menu principale.
LOGOQVT
