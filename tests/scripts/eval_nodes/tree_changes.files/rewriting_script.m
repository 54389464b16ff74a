for i = 1:2
  fid = fopen(fullfile(pwd, 'rewriting_script.m'), 'w');
  fprintf(fid, 'disp(''new script text'')\n');
  fclose(fid);
  clear rewriting_script
  disp(['old script text ' num2str(i)])
end
pause(0.02);
