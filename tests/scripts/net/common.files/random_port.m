function p = random_port()
% A port drawn from the system's random source, so that tests run side by side draw apart.
f = fopen('/dev/urandom');
b = fread(f, 1, 'uint32');
fclose(f);
p = 20000 + mod(b, 40000);
end
