% Breakpoints follow their lines when the file changes on disk: a deleted line takes its
% breakpoint along, an edited line keeps it, an inserted line moves the ones below it.
dbstop('reloc.m', 1)
dbstop('reloc.m', 2)
dbstop('reloc.m', 3)
dbstop('reloc.m', 5)
!cp reloc_deleted.txt reloc.m
dbload reloc.m
dbbreaks
!cp reloc_edited.txt reloc.m
dbload('reloc.m')
dbbreaks
% turning debug mode on reloads the changed files too
!cp reloc_inserted.txt reloc.m
dbon
dboff
dbbreaks
% reloading an unchanged file moves nothing
dbload reloc.m
dbbreaks
dbload nosuch
dbload('nosuch.m')
