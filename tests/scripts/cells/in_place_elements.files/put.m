function put(path, text)
  fid = fopen(path, 'w');
  fprintf(fid, text);
  fclose(fid);
  pause(0.02);
end
