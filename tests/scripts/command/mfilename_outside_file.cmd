disp(['[' mfilename ']']); disp(['[' mfilename('fullpath') ']'])
