;ีอออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออธ
;ณ                        ZEMOKAR object list source                         ณ
;ภฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤู
;         Date of creation: 24.12.2026.      Time of creation: 3:0

;ษอออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออป
;บ                        Made by the ZEMOKAR project                        บ
;บ                           ZEMOKAR project, 2026                           บ
;วฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤฤถ
;บ  Contacts:                                                                บ
;บ  ZEMOKAR project                                                          บ
;บ  Linux edition                                                            บ
;บ  Reports: the project's tracker                                           บ
;บ  Source: the project repository                                           บ
;บ  Thank you for using it                                                   บ
;ศอออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออผ

;ฐฐฐฐฐฐฑฑฑฑฑฑฒฒฒฒฒฒÛÛÛÛÛ  O B J E C T    L I S T  ÛÛÛÛÛฒฒฒฒฒฒฑฑฑฑฑฑฐฐฐฐฐฐ

ObjectList1:

 Addr TNormalButton
 Addr TPanelBox
 Addr TEditBox
 dd 0

;ฐฐฐฐฐฐฑฑฑฑฑฑฒฒฒฒฒฒÛÛÛÛÛ  O B J E C T    D A T A  ÛÛÛÛÛฒฒฒฒฒฒฑฑฑฑฑฑฐฐฐฐฐฐ

TNormalButton:
 dw NormalButton
 dw CrniOkvir+Aktivan+Postoji+OneClick
 dw 200,100,250,116
 Addr NormalButton_proc
 dw 255 ;shortcut key
 Addr NormalButton_proc ;ponavljajuca rutina (za "press" buttone)
 db 'Text',0

TPanelBox:
 dw PanelBox
 dw Aktivan+Postoji
 dw 40,200,167,238
 Addr PanelBox_proc
 dw 255 ;shortcut key
 dw 4 ;vrsta okvira
 db 5
 db 0
 db 'Text',0

TEditBox:
 dw EditBox
 dw CrniOkvir+Aktivan+Postoji
 dw 0,0,70,10
 Addr EditBox_proc
 dw 255 ;shortcut key
 dw 2 ;vrsta okvira
 dw 50
 dw 0
 db 50 dup(' ')

