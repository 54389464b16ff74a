% clausen, dawson, dilog and debye: values, types and shapes.
disp(sprintf('%.15g,', clausen(1), dilog(0.5), debye(1,1)))
z = dilog(complex(2,0));
disp(class(z)); disp(sprintf('%.15g,', real(z), imag(z)))
disp(sprintf('%.15g,', dilog(2)))
disp(class(dilog(complex(single(2),single(1)))))
disp(size(dilog(complex(single(ones(2,3)),0))))
disp(class(debye(2,single(1)))); disp(class(debye(single(2),[1 2 3]))); disp(class(debye(int32(2),int64([1 2 3]))))
show(debye(2, [0 1; 2 3]))
disp(size(clausen(single(ones(2,3))))); disp(class(clausen(single(1))))
disp(size(dawson(zeros(0,3)))); disp(size(debye(2,[])))
show(dawson(int32([1 -2])))
disp(isnan(clausen(NaN)))
